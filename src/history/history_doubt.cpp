// SPDX-License-Identifier: MIT
#include "history/history_doubt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "history/trade_draws.h"
#include "numeric/block_splitter.h"
#include "planning/exact_bounds.h"
#include "ruin/floating_point_mode.h"

namespace tovek::history {
namespace {

// The trades are redrawn many times, the exponent is solved for each redraw, and two order
// statistics of the results form the interval that the ruin bracket and the needed history length
// are then computed from. Resamples without an edge or without a loss have no finite positive
// exponent, so 0 and infinity stand for them: both sort correctly among the real values, and
// RuinAcrossInterval turns them back into certain ruin and none.
constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();

// One resample: m trades drawn again with replacement, counted by group
// beside the history's own values, which every resample shares; groups
// drawn no trade count 0.
std::vector<std::uint64_t> Resample(const GroupedResults& r, const TradeGroups& groups, std::uint64_t seed,
                                    std::uint64_t number) {
  TradeDraws draws(groups, r.trades, numeric::SeededGenerator(seed, number));
  std::vector<std::uint64_t> drawn(r.values.size(), 0);
  for (std::uint64_t t = 0; t < r.trades; ++t) ++drawn[draws.NextGroup()];
  return drawn;
}

struct ResampledEnds {
  Extended lower, upper;
};

ResampledEnds EndsOf(const RuinExponent& e) {
  switch (e.kind) {
    case ExponentKind::NoLoss: return {kInfinity, kInfinity};
    case ExponentKind::Found: return {e.lower, e.upper};
    case ExponentKind::NoEdge:
    case ExponentKind::Empty: break;
  }
  return {0, 0};
}

// The element at the rank ⌈B·level⌉ (from 1) of B sorted values.
Extended AtRank(std::vector<Extended>& values, Extended level) {
  // The list must not be empty, or the clamp's limits would cross. Ten values at level 0.25 give
  // rank 3, index 2; the clamp keeps a level of 0 at rank 1. The selection reorders the caller's
  // vector.
  const auto b = static_cast<Extended>(values.size());
  const auto rank = static_cast<std::size_t>(std::clamp<Extended>(std::ceil(b * level), 1, b));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank - 1), values.end());
  return values[rank - 1];
}

}  // namespace

ExponentInterval ResampledExponent(const GroupedResults& results, const ResampleSettings& settings,
                                   planning::Executor& executor) {
  TOVEK_ASSERT_CALCULATION_MODE();
  std::vector<ResampledEnds> ends(settings.resamples);
  const TradeGroups groups(results);
  executor.ForEach(settings.resamples, [&](std::size_t b) {
    // The floating-point mode belongs to a thread, so each task sets it for itself. A task writes
    // only its own slot of ends, which needs no lock.
    FloatingPointModeGuard mode;
    const std::vector<std::uint64_t> drawn = Resample(results, groups, settings.seed, b);
    ends[b] = EndsOf(SolveRuinExponent(CountedGroups(results.values, drawn)));
  });
  ExponentInterval interval{0, 0, 0, 0};
  std::vector<Extended> lowers, uppers;
  lowers.reserve(ends.size());
  uppers.reserve(ends.size());
  for (const ResampledEnds& e : ends) {
    lowers.push_back(e.lower);
    uppers.push_back(e.upper);
    interval.without_edge += e.upper == 0 ? 1 : 0;
    interval.without_loss += e.lower == kInfinity ? 1 : 0;
  }
  const Extended alpha = 1 - settings.confidence;
  // The two lists are ranked separately, so the interval's ends may come from different resamples.
  interval.lower = AtRank(lowers, alpha / 2);
  interval.upper = AtRank(uppers, 1 - alpha / 2);
  return interval;
}

RuinBounds RuinAcrossInterval(const GroupedResults& results, const ExponentInterval& interval, Extended capital) {
  TOVEK_ASSERT_CALCULATION_MODE();
  // An end of 0 (no edge) gives certain ruin, an end of infinity none;
  // between them each end is the history's bracket at that exponent.
  const auto at = [&](Extended theta) {
    if (theta == 0) return RuinBounds{100, 100};
    if (theta == kInfinity) return RuinBounds{0, 0};
    return HistoryRuinEver(results, {ExponentKind::Found, theta, theta}, capital);
  };
  return {at(interval.upper).Lower, at(interval.lower).Upper};
}

TradesNeeded TradesForTarget(const GroupedResults& results, const RuinExponent& exponent,
                             const ExponentInterval& interval, Extended capital, Extended target) {
  TOVEK_ASSERT_CALCULATION_MODE();
  // An infinite upper end would make the middle infinite, so the finite lower end stands in.
  const Extended middle = std::isfinite(exponent.upper) ? (exponent.lower + exponent.upper) / 2 : exponent.lower;
  const Extended needed = std::log(100 / target) / capital;
  // Past this test the divisor below is positive; written negated, it also turns away a NaN.
  if (!(middle > needed)) return {TradesKind::Never, 0};
  // An interval starting above the middle counts as no spread, which leads to the minimum of one
  // trade.
  const Extended spread = std::max<Extended>(0, middle - interval.lower);
  const Extended ratio = spread / (middle - needed);
  // Solving for n gives m times the ratio squared. With m = 100, a middle of 0.5, a lower end of
  // 0.125 and 0.25 needed, the ratio is 0.375 / 0.25 = 1.5 and n is 225.
  const Extended trades = std::max<Extended>(1, std::ceil(static_cast<Extended>(results.trades) * ratio * ratio));
  // Compared before the cast, since converting a value too large for the integer type is
  // undefined.
  if (!(trades <= static_cast<Extended>(kMostTrustedTrades))) return {TradesKind::Beyond, 0};
  return {TradesKind::Trades, static_cast<std::uint64_t>(trades)};
}

}  // namespace tovek::history
