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

}  // namespace tovek
