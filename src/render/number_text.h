// SPDX-License-Identifier: MIT
// The renderer's number formatting: the figures of a sentence in the fixed
// format or the shown decimal, with the region's decimal separator.
#pragma once

#include <string>

#include "numeric/shown_decimal.h"
#include "ruin/extended.h"
#include "ruin/ruin_bracket.h"

namespace tovek::render {

using numeric::RoundDown;
using numeric::RoundUp;
using numeric::ShownDecimal;
using numeric::ShownText;

// A percentage in the fixed format of the result sentence, with its sign.
std::string Percent(Extended value);

// The page's bracket, "a％＜破産確率≦b％".
std::string Bracket(const RuinBounds& b);

// "a％＜確率≦b％", in the fixed format of the result sentence.
std::string ChanceBracket(Extended lower, Extended upper);

// A simulated proportion in ％; exact, as a double's 53 bits times 100 fit
// in an extended real's 64.
Extended ScaledPercent(double fraction);

std::string Shown(const ShownDecimal& shown);

// A positive figure read from a decimal, shown in six digits: it lies an
// ulp or two from the decimal, on either side, so it is lifted by 2^-56
// before rounding down.
std::string Near(Extended value);

// A figure of a sample, in six digits; it may be below 0 where a ruined
// path overshot.
std::string SampleFigure(double value);

// A bracket of a count to one decimal, with its unit 回: one value where
// the whole bracket rounds to it at the digit shown, else the bracket
// rounded outward.
std::string TenthsText(Extended lower, Extended upper);

}  // namespace tovek::render
