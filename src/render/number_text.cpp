// SPDX-License-Identifier: MIT
#include "render/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "ruin/decimal_separator.h"
#include "ruin/fixed_format.h"
#include "ruin/ruin_text.h"

namespace tovek::render {
namespace {

// Turns numbers into the figures of a sentence. Percentages and ruin brackets go through the fixed
// format, while shown decimals are given the region's separator directly. Sample figures and
// tenths are first written with "." and then passed through WithRegionSeparator, which replaces
// every "." in the text, so it must get figures and units only.
std::string WithRegionSeparator(std::string text) {
  for (char& c : text) {
    if (c == '.') c = DecimalSeparator();
  }
  return text;
}

}  // namespace

std::string Percent(Extended value) { return FormatRuinPercent(value) + "％"; }

std::string Bracket(const RuinBounds& b) { return BuildRuinText(b.Lower, b.Upper); }

std::string ChanceBracket(Extended lower, Extended upper) {
  return Percent(lower) + "＜確率≦" + Percent(upper);
}

Extended ScaledPercent(double fraction) { return 100 * static_cast<Extended>(fraction); }

std::string Shown(const ShownDecimal& shown) { return ShownText(shown, DecimalSeparator()); }

// The constant needs its L suffix, as 1 + 2^-56 rounds to 1 in a double.
std::string Near(Extended value) { return Shown(RoundDown(value * (1 + 0x1p-56L))); }

std::string SampleFigure(double value) {
  char digits[32];
  // Comparing with 0 also catches -0, which would otherwise be written "-0".
  const auto end = std::to_chars(digits, digits + sizeof digits, value == 0 ? 0.0 : value,
                                 std::chars_format::general, 6).ptr;
  return WithRegionSeparator(std::string(digits, end));
}

std::string TenthsText(Extended lower, Extended upper) {
  char range[96];
  // 12.31 to 12.34 both round to 123 tenths and give "12.3回"; 12.34 to 12.36 round to 123 and 124
  // and give "12.3～12.4回".
  const Extended near_lower = std::round(lower * 10), near_upper = std::round(upper * 10);
  if (near_lower == near_upper) {
    std::snprintf(range, sizeof range, "%.1Lf回", near_lower / 10);
  } else {
    std::snprintf(range, sizeof range, "%.1Lf～%.1Lf回", std::floor(lower * 10) / 10, std::ceil(upper * 10) / 10);
  }
  return WithRegionSeparator(range);
}

}  // namespace tovek::render
