// SPDX-License-Identifier: MIT
// The failed check reports as a failed assert does, in the builds that
// keep the check, NDEBUG or not.
#undef NDEBUG
#include <assert.h>

#include "ruin/floating_point_mode.h"

#include <cstdint>

namespace tovek {
namespace {

// x87 control word: all six exceptions masked (bits 0-5), reserved bit 6,
// precision control 11 = 64-bit significand (bits 8-9), rounding 00 = nearest.
constexpr std::uint16_t kX87ControlWord = 0x037F;
// SSE control: all exceptions masked, round to nearest, no flush-to-zero.
constexpr std::uint32_t kMxcsr = 0x1F80;

}  // namespace

void SetCalculationFloatingPointMode() noexcept {
  std::uint16_t cw = kX87ControlWord;
  std::uint32_t mxcsr = kMxcsr;
  __asm__ volatile("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(cw), "m"(mxcsr) : "memory");
}

bool InCalculationFloatingPointMode() noexcept {
  std::uint16_t cw = 0;
  std::uint32_t mxcsr = 0;
  __asm__ volatile("fnstcw %0\n\tstmxcsr %1" : "=m"(cw), "=m"(mxcsr) : : "memory");
  // Bit 6 is reserved, and bit 12 (infinity control) means nothing since the 387.
  constexpr std::uint16_t kX87Meaningful = 0x0F3F;
  // The SSE status flags (bits 0-5) are not part of the mode.
  constexpr std::uint32_t kMxcsrMode = 0xFFC0;
  return (cw & kX87Meaningful) == (kX87ControlWord & kX87Meaningful) && (mxcsr & kMxcsrMode) == kMxcsr;
}

void CalculationModeFailed(const char* file, int line, const char* function) noexcept {
  __assert_fail("in the calculation's floating-point mode", file, static_cast<unsigned>(line), function);
}

FloatingPointModeGuard::FloatingPointModeGuard() noexcept {
  std::fegetenv(&saved_);
  SetCalculationFloatingPointMode();
}

FloatingPointModeGuard::~FloatingPointModeGuard() { std::fesetenv(&saved_); }

}  // namespace tovek
