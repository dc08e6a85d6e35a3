// SPDX-License-Identifier: MIT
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

FloatingPointModeGuard::FloatingPointModeGuard() noexcept {
  std::fegetenv(&saved_);
  SetCalculationFloatingPointMode();
}

FloatingPointModeGuard::~FloatingPointModeGuard() { std::fesetenv(&saved_); }

}  // namespace tovek
