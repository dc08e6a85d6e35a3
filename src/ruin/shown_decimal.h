// SPDX-License-Identifier: MIT
// A figure of an answer as it is shown: a decimal of a few significant
// digits, rounded in the direction that keeps the answer safe. It stands
// beside the fixed format, as the renderer shows it and the planning
// answers search over it.
#pragma once

#include <string>

#include "ruin/entry_grammar.h"
#include "ruin/extended.h"

namespace tovek {

// digits × 10^(exponent − digits.size() + 1): "136355" and 3 are 1363.55.
// The first digit is not 0.
struct ShownDecimal {
  std::string digits;
  int exponent = 0;
};

// The significant digits every such figure shows.
inline constexpr int kShownDigits = 6;

// The smallest decimal of kShownDigits digits at or above a positive value,
// and the largest at or below it.
ShownDecimal RoundUp(Extended value);
ShownDecimal RoundDown(Extended value);

// The shown decimals one unit of the last digit above and below.
ShownDecimal NextHigher(const ShownDecimal& shown);
ShownDecimal NextLower(const ShownDecimal& shown);

// An entry exactly as typed, every digit of it, for answers that echo it;
// zero as "0". The sign is left to the caller.
ShownDecimal TypedDecimal(const EntryDecimal& typed);

// As the entry grammar reads it back: plain from 10^-4 up to below 10^15,
// else with an exponent ("1.23457e30"); trailing zeros of the fraction
// dropped. `separator` stands for the decimal point.
std::string ShownText(const ShownDecimal& shown, char separator);

}  // namespace tovek
