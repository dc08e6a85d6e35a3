// SPDX-License-Identifier: MIT
// The significant digits of a number and the place of the first, as every
// shown figure starts from them.
#pragma once

#include <string>
#include <string_view>

#include "ruin/extended.h"

namespace tovek::numeric {

// digits[0].digits[1…] × 10^exponent; the first digit is 0 only for zero.
struct SignificantDigits {
  std::string digits;
  int exponent = 0;
};

// The digits of a scientific text such as "1.2345e+06" or "-7e-3": every
// decimal digit before the 'e', and the power after it. The sign is left
// to the caller.
SignificantDigits ScientificDigits(std::string_view text);

// The magnitude's first `count` significant digits, correctly rounded ties
// to even whatever the caller's rounding mode; count is 1 to 60.
SignificantDigits DigitsOf(Extended magnitude, int count);

}  // namespace tovek::numeric
