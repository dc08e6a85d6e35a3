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

}  // namespace tovek
