// SPDX-License-Identifier: MIT
// The floating-point mode every calculation runs in.
#pragma once

#include <cfenv>

namespace tovek {

// For its lifetime, puts the floating-point unit into the calculation's mode:
// round to nearest (ties to even), 64-bit significand precision, every
// exception masked, status cleared. The caller's whole environment (control
// words and status) comes back on every way out, errors included. Guards nest.
class FloatingPointModeGuard {
 public:
  FloatingPointModeGuard() noexcept;
  ~FloatingPointModeGuard();

  FloatingPointModeGuard(const FloatingPointModeGuard&) = delete;
  FloatingPointModeGuard& operator=(const FloatingPointModeGuard&) = delete;

 private:
  std::fenv_t saved_;
};

// Puts the unit into the calculation's mode without saving anything: for a
// front end that starts up, or recovers after an error it caught.
void SetCalculationFloatingPointMode() noexcept;

// Whether the unit is in the calculation's mode: the x87 control word's
// precision 64-bit and rounding to nearest, every exception masked, and
// SSE's the same, as the guard sets them.
bool InCalculationFloatingPointMode() noexcept;

// Stops the program, naming the site, where a computation begins outside
// the calculation's mode: answers computed in another mode are not the
// ones proven.
[[noreturn]] void CalculationModeFailed(const char* file, int line, const char* function) noexcept;

}  // namespace tovek

// Where a computation begins that runs in the mode its caller set; checked
// in every build but the release, which compiles it out.
#ifdef TOVEK_CHECK_CALCULATION_MODE
#define TOVEK_ASSERT_CALCULATION_MODE()                                              \
  (::tovek::InCalculationFloatingPointMode()                                         \
       ? static_cast<void>(0)                                                        \
       : ::tovek::CalculationModeFailed(__FILE__, __LINE__, static_cast<const char*>(__func__)))
#else
#define TOVEK_ASSERT_CALCULATION_MODE() static_cast<void>(0)
#endif
