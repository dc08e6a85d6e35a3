// SPDX-License-Identifier: MIT
#include "planner/heat_map_range.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tovek::planner {
namespace {

using Whole = std::uint64_t;

// A plain decimal: digits × 10^-fraction.
struct Decimal {
  // The typed number without its point: "1.50" is digits 150 with fraction 2.
  Whole digits;
  int fraction;
};

// Accepts digits with at most one point, so ".5" and "5." pass. A sign, an exponent, a space, a
// second point, or a text without any digit gives nothing.
std::optional<Decimal> PlainDecimal(std::string_view text) {
  Decimal decimal{0, 0};
  bool point = false, any = false;
  int significant = 0;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    any = true;
    // Leading zeros do not count: "0.05" has one significant digit. The limit of 18 keeps `digits`
    // below 10^18, so the multiplication by ten cannot overflow 64 bits.
    if (decimal.digits != 0 || c != '0') ++significant;
    if (significant > 18) return std::nullopt;
    decimal.digits = decimal.digits * 10 + static_cast<Whole>(c - '0');
    if (point) ++decimal.fraction;
  }
  if (!any) return std::nullopt;
  return decimal;
}

std::optional<Whole> Times(Whole a, Whole b) {
  Whole product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
  return product;
}

// The largest power that fits is 10^19; an exponent of 20 or more gives nothing. Callers must not
// pass a negative one, which would give 1.
std::optional<Whole> PowerOfTen(int exponent) {
  Whole power = 1;
  for (int i = 0; i < exponent; ++i) {
    const auto next = Times(power, 10);
    if (!next) return std::nullopt;
    power = *next;
  }
  return power;
}

// `whole` × 10^-fraction, without trailing zeros.
std::string DecimalText(Whole whole, int fraction) {
  std::string digits = std::to_string(whole);
  // Returns before the zeros are stripped: a whole 100 must not become 1.
  if (fraction == 0) return digits;
  if (digits.size() <= static_cast<std::size_t>(fraction)) {
    // Pads so that one digit stands before the point: 5 with fraction 3 becomes "0005" and then
    // "0.005".
    digits.insert(0, static_cast<std::size_t>(fraction) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(fraction), 1, '.');
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return digits;
}

// Both kinds are bounded above by 100; the amounts below have only a lower bound here.
bool IsPercent(EntryRange range) { return range == EntryRange::Percent || range == EntryRange::StakePercent; }

bool IsAmount(EntryRange range) {
  return range == EntryRange::Amount || range == EntryRange::Capital || range == EntryRange::Threshold;
}

// A step of `lead` × 10^exponent, lead 1, 2 or 5.
struct Step {
  Whole lead;
  int exponent;
};

// The largest step of 1, 2 or 5 times a power of ten not above `most`.
Step RoundStep(double most) {
  // For a `most` of 0.35 the exponent is -1 and the lead 3.5, which gives 2 × 10^-1 = 0.2.
  int exponent = static_cast<int>(std::floor(std::log10(most)));
  const double lead = most / std::pow(10.0, exponent);
  if (lead >= 5) return {5, exponent};
  if (lead >= 2) return {2, exponent};
  return {1, exponent};
}

// Goes down through 5, 2, 1 and then to 5 of the next lower power: after 1 comes 0.5.
Step Smaller(Step step) {
  if (step.lead == 5) return {2, step.exponent};
  if (step.lead == 2) return {1, step.exponent};
  return {5, step.exponent - 1};
}

constexpr int kMostFraction = 30;

std::optional<std::string> RangeOfStep(const Decimal& typed, Step step, bool percent) {
  // Value and step are brought to one scale as whole numbers, so the typed value falls exactly on
  // the grid. Typed 2.5 with a step of 0.02 has fraction 2, value 250 and width 2. Taking the
  // larger fraction also keeps both exponents below from being negative.
  const int fraction = std::max(typed.fraction, -step.exponent);
  if (fraction > kMostFraction) return std::nullopt;
  const auto value_scale = PowerOfTen(fraction - typed.fraction);
  const auto step_scale = PowerOfTen(step.exponent + fraction);
  const auto hundred = PowerOfTen(fraction + 2);
  if (!value_scale || !step_scale || !hundred) return std::nullopt;
  const auto value = Times(typed.digits, *value_scale);
  const auto width = Times(step.lead, *step_scale);
  if (!value || !width) return std::nullopt;
  const auto below = Times(*width, kHeatMapPoint);
  const auto across = Times(*width, kHeatMapSide - 1);
  // The lowest value must be above zero; this also keeps the unsigned subtraction below from
  // wrapping.
  if (!below || !across || *below >= *value) return std::nullopt;
  const Whole from = *value - *below;
  Whole to = 0;
  if (__builtin_add_overflow(from, *across, &to)) return std::nullopt;
  // `hundred` is 100 at the common scale, so the highest percentage must stay strictly below 100.
  if (percent && to >= *hundred) return std::nullopt;
  return DecimalText(from, fraction) + ":" + DecimalText(to, fraction) + ":" + DecimalText(*width, fraction);
}

}  // namespace

HeatMapAxes DefaultHeatMapAxes(questions::Model) {
  // Both pages open with the win rate, then the payoff.
  return {0, 1};
}

std::optional<std::string> HeatMapRange(const questions::EntryWords& entry, std::string_view typed) {
  const EntryRange range = entry.kind.range;
  if (!IsPercent(range) && !IsAmount(range)) return std::nullopt;
  const auto decimal = PlainDecimal(typed);
  // A zero has no room for positive values below it, and its logarithm in RoundStep would not be
  // finite.
  if (!decimal || decimal->digits == 0) return std::nullopt;
  // The double serves only to choose a step; the range's texts come from whole numbers in
  // RangeOfStep, so its rounding does not reach them.
  const double value = static_cast<double>(decimal->digits) / std::pow(10.0, decimal->fraction);
  const bool percent = IsPercent(range);
  if (percent && value >= 100) return std::nullopt;
  // Twelve steps below the value, and for a percentage eleven above it,
  // stay inside the range; a win rate moves in steps of at most one point.
  double most = (percent ? std::min(value, 100 - value) : value) / (kHeatMapPoint + 1);
  // For a win rate of 55 the room is 45, which allows more than one point a step, so the step is
  // 1. With twelve steps below and eleven above, the range runs from 43 to 66.
  if (percent) most = std::min(most, 1.0);
  Step step = RoundStep(most);
  // The step is rounded in binary: a few smaller ones mend a boundary.
  for (int tries = 0; tries < 4; ++tries, step = Smaller(step)) {
    // The first step whose whole range fits wins, so the grid is as wide as the rounding allows;
    // starting from 1, the tries are 1, 0.5, 0.2 and 0.1.
    if (auto texts = RangeOfStep(*decimal, step, percent)) return texts;
  }
  return std::nullopt;
}

}  // namespace tovek::planner
