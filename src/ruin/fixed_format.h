// SPDX-License-Identifier: MIT
// Percentages to text in the fixed format of the result sentence.
#pragma once

#include <string>

#include "ruin/extended.h"

namespace tovek {

// At most five significant digits and exactly three decimals, rounded half
// up on the value's 18-digit decimal form; 100000 and beyond in scientific
// form (1.2346E5); magnitudes below 0.0005, subnormals and zeros as an
// unsigned 0.000; NAN, INF and -INF. Uses the current decimal separator and
// never fails.
std::string FormatRuinPercent(Extended value);

// The same through the value's correctly rounded 18-digit decimal form, for
// every value. FormatRuinPercent takes a shorter way, from the bits alone,
// for the values in (0, 100) whose digits allow it; the two always agree.
std::string FormatRuinPercentByDigits(Extended value);

}  // namespace tovek
