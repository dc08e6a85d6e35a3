// SPDX-License-Identifier: MIT
// The caller-visible state of the floating-point unit, read and set directly,
// for the tests and fuzzers that check the calculation leaves it alone.
#pragma once

#include <cstdint>

namespace tovek::test_support {

inline std::uint16_t X87ControlWord() {
  std::uint16_t cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

inline void SetX87ControlWord(std::uint16_t cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }

// The sticky flags of the x87 status word: the six exceptions and the stack
// fault. Its condition codes and stack top are not the caller's settings.
inline std::uint16_t X87ExceptionFlags() {
  std::uint16_t sw;
  __asm__ volatile("fnstsw %0" : "=m"(sw));
  return sw & 0x7F;
}

inline std::uint32_t Mxcsr() {
  std::uint32_t m;
  __asm__ volatile("stmxcsr %0" : "=m"(m));
  return m;
}

// The control words and the exception flags, together.
struct FloatingPointState {
  std::uint16_t x87_control;
  std::uint16_t x87_flags;
  std::uint32_t mxcsr;
  bool operator==(const FloatingPointState&) const = default;
};

inline FloatingPointState CurrentFloatingPointState() {
  return {X87ControlWord(), X87ExceptionFlags(), Mxcsr()};
}

}  // namespace tovek::test_support
