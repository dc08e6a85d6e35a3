// SPDX-License-Identifier: MIT
// A value of the ordinary range, formatted and read again, comes back to
// within half a unit of the last digit the fixed format keeps.
#pragma once

#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "ruin/entry_grammar.h"
#include "ruin/fixed_format.h"

namespace tovek::fuzz {

// Half a unit of the last digit FormatRuinPercent keeps: the third decimal
// below 100, the fifth significant digit from 100 to 99999.
inline long double HalfUnitOfTheLastDigit(long double magnitude) {
  if (magnitude < 100) return 0.0005L;
  if (magnitude < 1000) return 0.005L;
  if (magnitude < 10000) return 0.05L;
  return 0.5L;
}

// Both calls run in the hostile caller's mode, the harness's sums apart.
inline void CheckRoundTrip(long double value, const CallerMode& mode) {
  // Beyond 99999.5 the scientific form begins.
  if (!Harness([value] { return std::isfinite(value) && std::fabs(value) < 99999.5L; })) return;
  const std::string text = FormatRuinPercent(value);
  mode.ExpectUnchanged();
  const long double back = ParseEntryNumber(text);
  mode.ExpectUnchanged();
  FUZZ_CHECK(Harness([value, back] {
    const long double magnitude = std::fabs(value);
    // The rounding looks at the 18-digit form, which may itself lie 5e-18
    // relative away from the value.
    const long double allowed =
        HalfUnitOfTheLastDigit(magnitude) * (1 + 1e-15L) + magnitude * 1e-17L;
    return std::fabs(back - value) <= allowed;
  }));
}

}  // namespace tovek::fuzz
