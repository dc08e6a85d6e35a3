// SPDX-License-Identifier: MIT
// Checked extended arithmetic on the x87 unit.
//
// Each operation is one volatile asm statement that computes its result and
// reads the status word in the same breath, so the optimizer can neither move
// an operation across its test nor reorder two operations: the first fault
// raises its error at once and no later step runs. Call these only inside a
// FloatingPointModeGuard, whose cleared status and masked exceptions they
// rely on.
#pragma once

#include <cstdint>

#include "ruin/extended.h"

namespace tovek::x87 {

// Status-word bits of the three faults that end a calculation. Underflow,
// inexact and denormal-operand flags are ignored by design.
inline constexpr std::uint16_t kInvalidOperation = 0x0001;
inline constexpr std::uint16_t kZeroDivide = 0x0004;
inline constexpr std::uint16_t kOverflow = 0x0008;

// Raises EInvalidOp, EZeroDivide or EOverflow for the fault in `status`.
[[noreturn, gnu::cold]] void RaiseFault(std::uint16_t status);

inline void CheckStatus(std::uint16_t status) {
  if (status & (kInvalidOperation | kZeroDivide | kOverflow)) [[unlikely]] {
    RaiseFault(status);
  }
}

// GCC and clang allocate the eight x87 registers around an asm by its
// operands and clobbers alone: the caller's live values may fill every
// register that the asm does not name. So each asm names, as operands or
// clobbers, exactly as many registers as its peak stack depth, temporaries
// included; one more push would find a full register and fault as an
// invalid operation. A popped input is clobbered as well, and the clobbers
// follow the operands without a gap, which clang requires.
//
// GAS spells the no-operand popping forms of fsub and fdiv with the operands
// reversed against Intel's manual: "fsubp" computes st(0) - st(1) and
// "fdivp" st(0) / st(1), which is why `a` goes to st(0) below.

inline Extended Add(Extended a, Extended b) {
  Extended r;
  std::uint16_t sw;
  __asm__ volatile("faddp\n\tfnstsw %w1" : "=t"(r), "=a"(sw) : "0"(a), "u"(b) : "st(1)");
  CheckStatus(sw);
  return r;
}

inline Extended Sub(Extended a, Extended b) {
  Extended r;
  std::uint16_t sw;
  __asm__ volatile("fsubp\n\tfnstsw %w1" : "=t"(r), "=a"(sw) : "0"(a), "u"(b) : "st(1)");
  CheckStatus(sw);
  return r;
}

inline Extended Mul(Extended a, Extended b) {
  Extended r;
  std::uint16_t sw;
  __asm__ volatile("fmulp\n\tfnstsw %w1" : "=t"(r), "=a"(sw) : "0"(a), "u"(b) : "st(1)");
  CheckStatus(sw);
  return r;
}

inline Extended Div(Extended a, Extended b) {
  Extended r;
  std::uint16_t sw;
  __asm__ volatile("fdivp\n\tfnstsw %w1" : "=t"(r), "=a"(sw) : "0"(a), "u"(b) : "st(1)");
  CheckStatus(sw);
  return r;
}

// ln a = ln 2 · log2 a, rounded once by fyl2x; ln 1 is exactly 0 and ln 0
// faults as a division by zero.
inline Extended Ln(Extended a) {
  Extended r;
  std::uint16_t sw;
  __asm__ volatile("fldln2\n\tfxch %%st(1)\n\tfyl2x\n\tfnstsw %w1"
                   : "=t"(r), "=a"(sw)
                   : "0"(a)
                   : "st(1)");  // peak depth 2: a and ln 2
  CheckStatus(sw);
  return r;
}

// exp a = 2^y with y = a · log2 e rounded to extended first. y splits into
// its nearest integer i (ties to even) and the rest t; 2^t is formed as
// (2^t - 1) + 1 and scaled by 2^i. So exp 0 is exactly 1, a very negative a
// gives 0 without error, and |a| above about 8.2e4931 overflows in forming y
// whatever its sign.
inline Extended Exp(Extended a) {
  Extended y;
  std::uint16_t sw;
  // Peak depth 2: a and log2 e.
  __asm__ volatile("fldl2e\n\tfmulp\n\tfnstsw %w1" : "=t"(y), "=a"(sw) : "0"(a) : "st(1)");
  CheckStatus(sw);
  Extended r;
  __asm__ volatile(
      "fld %%st(0)\n\t"         // y, y
      "frndint\n\t"             // i, y
      "fxch %%st(1)\n\t"        // y, i
      "fsub %%st(1), %%st\n\t"  // t = y - i, i
      "f2xm1\n\t"               // 2^t - 1, i
      "fld1\n\t"                // 1, 2^t - 1, i
      "faddp\n\t"               // 2^t, i
      "fscale\n\t"              // 2^t · 2^i, i
      "fstp %%st(1)\n\t"        // 2^y
      "fnstsw %w1"
      : "=t"(r), "=a"(sw)
      : "0"(y)
      : "st(1)", "st(2)");  // peak depth 3: y, i and the 1 of fld1
  CheckStatus(sw);
  return r;
}

}  // namespace tovek::x87
