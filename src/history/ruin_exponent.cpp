// SPDX-License-Identifier: MIT
#include "history/ruin_exponent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <boost/math/tools/toms748_solve.hpp>

#include "history/whole_yen.h"
#include "planning/boost_error_policy.h"
#include "planning/exact_bounds.h"
#include "planning/exact_integer.h"
#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::history {
namespace {

using planning::kUnitRoundoff;

// The sign of Σ count·value on the figures themselves, where each is a
// whole number of 円 as the lattice takes them: the binary roundings of
// 1000 and −1000 − 500 + 500 円 in 万円 need not sum to 0.
std::optional<int> SignInWholeYen(const GroupsView& r) {
  planning::ExactInteger sum = 0;
  for (std::size_t k = 0; k < r.values.size(); ++k) {
    const std::optional<std::int64_t> yen = WholeYen(r.values[k]);
    if (!yen) return std::nullopt;
    sum += planning::ExactInteger(*yen) * r.counts[k];
  }
  return sum > 0 ? 1 : (sum < 0 ? -1 : 0);
}

// The sign of Σ count·value, exactly: every finite extended real is a
// whole number of 64 bits times a power of two.
int ExactSignOfSum(const GroupsView& r) {
  if (const std::optional<int> sign = SignInWholeYen(r)) return *sign;
  int least = 0;
  bool any = false;
  for (std::size_t k = 0; k < r.values.size(); ++k) {
    const Extended value = r.values[k];
    if (value == 0 || r.counts[k] == 0) continue;
    int exponent = 0;
    std::frexp(value, &exponent);
    least = any ? std::min(least, exponent - 64) : exponent - 64;
    any = true;
  }
  planning::ExactInteger sum = 0;
  for (std::size_t k = 0; k < r.values.size(); ++k) {
    if (r.values[k] == 0 || r.counts[k] == 0) continue;
    int exponent = 0;
    const Extended fraction = std::frexp(std::fabs(r.values[k]), &exponent);
    planning::ExactInteger term = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    term *= r.counts[k];
    term <<= static_cast<unsigned>(exponent - 64 - least);
    sum += r.values[k] < 0 ? -term : term;
  }
  return sum > 0 ? 1 : (sum < 0 ? -1 : 0);
}

// Σ count·exp(−θ·value) against the count of trades: +1 or −1 where the
// sign is proven beyond the bound on the rounding, 0 where it is not. Each
// exp is within (|θ·value| + 4)·2u of its own, each product and each sum
// within u; the bound doubles it all.
struct Side {
  int sign;
  Extended excess;  // the sum over the trades, less 1
  Extended bound;   // on the rounding of the excess
  Extended slope;   // the excess's derivative in θ, roughly
};

Side SideOf(const GroupsView& r, Extended theta) {
  using namespace x87;
  Extended sum = 0, widest = 0, slope = 0;
  for (std::size_t k = 0; k < r.values.size(); ++k) {
    if (r.counts[k] == 0) continue;
    const Extended exponent = Mul(-theta, r.values[k]);
    widest = std::max(widest, std::fabs(exponent));
    const Extended term = Mul(static_cast<Extended>(r.counts[k]), Exp(exponent));
    sum = Add(sum, term);
    slope -= term * r.values[k];  // only to size the steps that the signs then prove
  }
  const auto m = static_cast<Extended>(r.trades);
  const Extended bound =
      sum * (2 * (widest + 4) + static_cast<Extended>(r.groups) + 4) * kUnitRoundoff * 2;
  const Extended excess = Sub(sum, m);
  const int sign = excess > bound ? 1 : (excess < -bound ? -1 : 0);
  return {sign, excess / m, bound / m, slope / m};
}

// The nearest point from `theta` in `direction` (−1 down, +1 up) whose
// excess has that sign, proven; theta itself far out when none is found.
// The first step is what the slope needs to clear the rounding's bound,
// so that a history of many distinct results does not double its way
// there from the last bit.
Extended ProvenOutward(const GroupsView& r, Extended theta, int direction) {
  const Side here = SideOf(r, theta);
  Extended step = std::fabs(theta) * 0x1p-62L;
  if (here.slope != 0 && std::isfinite(here.bound / here.slope)) {
    step = std::max(step, here.bound / std::fabs(here.slope));
  }
  for (int i = 0; i < 120; ++i, step *= 2) {
    const Extended at = theta + direction * step;
    if (SideOf(r, at).sign == direction) return at;
  }
  return direction < 0 ? 0 : std::numeric_limits<Extended>::infinity();
}

}  // namespace

GroupedResults GroupResults(std::vector<Extended> results, std::optional<int> written_sign) {
  std::sort(results.begin(), results.end());
  std::vector<Extended> values;
  std::vector<std::uint64_t> counts;
  for (const Extended value : results) {
    if (values.empty() || values.back() != value) {
      values.push_back(value);
      counts.push_back(0);
    }
    ++counts.back();
  }
  GroupedResults grouped = FromGroups(std::move(values), std::move(counts));
  if (written_sign && grouped.trades > 0) grouped.positive_mean = *written_sign > 0;
  return grouped;
}

GroupedResults FromGroups(std::vector<Extended> values, std::vector<std::uint64_t> counts) {
  GroupedResults r;
  r.values = std::move(values);
  r.counts = std::move(counts);
  const GroupsView view = CountedGroups(r.values, r.counts);
  r.trades = view.trades;
  r.mean = view.mean;
  r.largest_loss = view.largest_loss;
  r.positive_mean = view.positive_mean;
  return r;
}

GroupsView CountedGroups(std::span<const Extended> values, std::span<const std::uint64_t> counts) {
  GroupsView r{values, counts};
  Extended total = 0, magnitude = 0;
  for (std::size_t k = 0; k < r.values.size(); ++k) {
    if (r.counts[k] == 0) continue;
    // The least value drawn: the first, as the values ascend.
    if (r.groups++ == 0) r.largest_loss = r.values[k] < 0 ? -r.values[k] : 0;
    r.trades += r.counts[k];
    total += static_cast<Extended>(r.counts[k]) * r.values[k];
    magnitude += static_cast<Extended>(r.counts[k]) * std::fabs(r.values[k]);
  }
  if (r.trades == 0) return r;
  r.mean = total / static_cast<Extended>(r.trades);
  // The rounded sum decides unless it lies within its own error of 0.
  const Extended error = magnitude * static_cast<Extended>(2 * r.groups + 2) * kUnitRoundoff;
  r.positive_mean = total > error || (std::fabs(total) <= error && ExactSignOfSum(r) > 0);
  return r;
}

GroupsView ViewOf(const GroupedResults& results) {
  GroupsView view{results.values, results.counts};
  view.groups = results.values.size();
  view.trades = results.trades;
  view.mean = results.mean;
  view.largest_loss = results.largest_loss;
  view.positive_mean = results.positive_mean;
  return view;
}

RuinExponent SolveRuinExponent(const GroupedResults& results) { return SolveRuinExponent(ViewOf(results)); }

RuinExponent SolveRuinExponent(const GroupsView& r) {
  TOVEK_ASSERT_CALCULATION_MODE();
  if (r.trades == 0) return {ExponentKind::Empty, 0, 0};
  // A history of gains and zeros never moves down, whatever its mean.
  if (r.largest_loss == 0) return {ExponentKind::NoLoss, 0, 0};
  if (!r.positive_mean) return {ExponentKind::NoEdge, 0, 0};
  // Near 0 the excess is −θ·mean + θ²·E[X²]/2: negative below 2·mean/E[X²].
  Extended square = 0;
  for (std::size_t k = 0; k < r.values.size(); ++k) {
    if (r.counts[k] == 0) continue;
    square += static_cast<Extended>(r.counts[k]) * r.values[k] * r.values[k];
  }
  const Extended guess = 2 * r.mean / (square / static_cast<Extended>(r.trades));
  // The convex excess is 0 at 0, falls, then rises without end: halve to a
  // proven negative, double to a proven positive.
  // Each step of 200 moves by a factor of 2: a sign that stays unproven so
  // far out leaves that end open.
  Extended lo = guess, hi = guess;
  for (int i = 0; i < 200 && SideOf(r, lo).sign >= 0; ++i) lo /= 2;
  for (int i = 0; i < 200 && SideOf(r, hi).sign <= 0; ++i) hi *= 2;
  const bool lo_proven = SideOf(r, lo).sign < 0, hi_proven = SideOf(r, hi).sign > 0;
  if (!lo_proven || !hi_proven) {
    return {ExponentKind::Found, lo_proven ? lo : 0, hi_proven ? hi : std::numeric_limits<Extended>::infinity()};
  }
  // Boost's TOMS 748 narrows the bracket; the signs at its ends are then
  // proven, or the proven ends found so far stand.
  const auto excess = [&](Extended theta) { return SideOf(r, theta).excess; };
  std::uintmax_t iterations = 200;
  const auto [a, b] = boost::math::tools::toms748_solve(excess, lo, hi, excess(lo), excess(hi),
                                                        boost::math::tools::eps_tolerance<Extended>(62),
                                                        iterations, planning::BoostPolicy());
  // At the narrowed ends the excess lies within its rounding of 0: step
  // outward, doubling the step, to the first end whose sign is proven.
  lo = std::max(lo, ProvenOutward(r, a, -1));
  hi = std::min(hi, ProvenOutward(r, b, +1));
  return {ExponentKind::Found, lo, hi};
}

RuinBounds HistoryRuinEver(const GroupedResults& r, const RuinExponent& e, Extended capital) {
  TOVEK_ASSERT_CALCULATION_MODE();
  switch (e.kind) {
    case ExponentKind::NoLoss: return {0, 0};
    case ExponentKind::NoEdge:
    case ExponentKind::Empty: return {100, 100};
    case ExponentKind::Found: break;
  }
  // exp is within (|argument| + 4)·2u of its own; the arguments within u.
  const auto outward = [](Extended argument, int direction) {
    const Extended widen = 1 + direction * (2 * (std::fabs(argument) + 4) + 4) * kUnitRoundoff * 2;
    return std::exp(argument) * widen;
  };
  const Extended upper = outward(-e.lower * capital, +1);
  const Extended lower = outward(-e.upper * (capital + r.largest_loss), -1);
  return {planning::OutwardPercent(std::max<Extended>(0, lower), -1), planning::OutwardPercent(std::min<Extended>(1, upper), +1)};
}

}  // namespace tovek::history
