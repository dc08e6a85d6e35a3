// SPDX-License-Identifier: MIT
#include "planning/ruin_within_exact.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "planning/exact_bounds.h"
#include "planning/hitting_time.h"
#include "planning/live_states.h"
#include "planning/true_ruin_base.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"

namespace tovek::planning {
namespace {

// The three accumulators and their bound, as percentages, outward.
CurvePoint BracketAt(std::uint64_t bets, Extended ruined, Extended elsewhere, Extended rounding) {
  return {bets, OutwardPercent(std::max<Extended>(0, ruined - rounding), -1),
          OutwardPercent(std::min<Extended>(1, ruined + elsewhere + rounding), +1)};
}

ExactResult Compute(const RuinWalk& walk, const RuinLine& line, const ExactSettings& settings,
                    std::vector<CurvePoint>* curve) {
  // A walk of whole steps falls one step at a time: a sum of binomial
  // terms, not a band of states.
  if (std::optional<ExactResult> summed = RuinWithinByHittingTime(walk, line, settings, curve)) return *summed;
  FloatingPointModeGuard mode;
  const Extended p = walk.p;
  const Extended q = 1 - p;
  const Extended x = TrueRuinBase(walk).upper;  // proven above the ruin base, or 1
  const Extended ln_x = x < 1 ? std::log(x) : 0;
  // Heights from which ruin is below kNegligibleMass even ever.
  const Extended safe_height = x < 1 ? std::log(kNegligibleMass) / ln_x : std::numeric_limits<Extended>::infinity();

  // The live mass by wins after t bets.
  LiveStates mass;
  Extended ruined = 0, dropped = 0, set_aside = 0;
  if (line.Ruined(0, 0)) {  // a walk that starts at the threshold
    ruined = 1;
    mass.clear();
    // Ruined before the first bet: within 0 bets as within any.
    if (curve != nullptr) curve->push_back({0, 100, 100});
  }
  std::uint64_t additions = 0;  // terms summed into the three accumulators
  ExactResult result{};
  std::uint64_t t = 0;
  // The height of the state with `wins` wins after `bets` bets, rounded
  // down by its own error, for the bound x^height.
  const auto height_below = [&](std::uint64_t wins, std::uint64_t bets) {
    const Extended up = static_cast<Extended>(wins) * walk.r;
    const Extended down = static_cast<Extended>(bets - wins);
    const Extended h = up - down + walk.n;
    return h - 4 * kUnitRoundoff * (up + down + walk.n);
  };
  numeric::StopPoll poll(settings.stop);
  for (; t < settings.horizon && !mass.empty(); ++t) {
    if (result.work + mass.size() > settings.work) break;
    result.work += mass.size();
    poll.After(mass.size());
    mass.Bet(p, q);
    const std::uint64_t bets = t + 1;
    // Ruin takes the fewest wins first: for t + 1 bets, fewer wins mean more
    // losses.
    mass.TakeLowest([&](std::uint64_t wins) { return line.Ruined(wins, bets - wins); }, ruined, additions);
    // The highest states, once safe, are set aside at their bound.
    while (!mass.empty()) {
      const Extended h = height_below(mass.highest(), bets);
      if (!(h >= safe_height)) break;
      set_aside += mass.back() * std::pow(x, h) * (1 + 8 * kUnitRoundoff);
      ++additions;
      mass.pop_back();
    }
    // Negligible mass at either end counts as ruined in Upper.
    mass.TakeNegligible(kNegligibleMass, dropped, additions);
    result.widest = std::max<std::uint64_t>(result.widest, mass.size());
    if (curve != nullptr) {
      curve->push_back(BracketAt(bets, ruined, dropped + set_aside, RoundingBound(bets, additions)));
    }
  }
  result.bets = mass.empty() ? settings.horizon : t;
  Extended alive = 0;
  if (result.bets < settings.horizon) {
    // Where the work ran out, each live state may still be ruined, at most
    // with its chance of ruin ever, x^height, as a state set aside is.
    alive = x < 1 ? mass.WeightedSum([&](std::uint64_t wins) {
      return std::min<Extended>(1, std::pow(x, height_below(wins, t)) * (1 + 8 * kUnitRoundoff));
    })
                  : mass.Sum();
    additions += 2 * mass.size();
  }
  // Only the bets computed round: once the band is empty, the answer for a
  // longer horizon is the same sums.
  result.rounding = RoundingBound(t, additions);
  result.dropped = dropped;
  result.set_aside = set_aside;
  const CurvePoint end = BracketAt(result.bets, ruined, dropped + set_aside + alive, result.rounding);
  result.lower = end.lower;
  // Ruin within the horizon is at most ruin ever, whose proven bound may
  // be the finer where the work ran out.
  result.upper = std::min(end.upper, TrueRuinEver(walk).Upper);
  // A walk decided before the horizon: the curve stands still after.
  if (curve != nullptr && !curve->empty() && result.bets == settings.horizon) {
    const CurvePoint last = curve->back();
    for (std::uint64_t after = last.bets + 1; after <= settings.horizon && curve->size() < kMostCurvePoints;
         ++after) {
      curve->push_back({after, last.lower, last.upper});
    }
  }
  return result;
}

// Ruin within t is ruin within every later t: a lower bound at one row
// bounds every later row, an upper bound every earlier one. The rows'
// own roundings differ, so each takes the best bound the others prove.
void MakeMonotone(std::vector<CurvePoint>& points) {
  for (std::size_t i = 1; i < points.size(); ++i) points[i].lower = std::max(points[i].lower, points[i - 1].lower);
  for (std::size_t i = points.size(); i-- > 1;) points[i - 1].upper = std::min(points[i - 1].upper, points[i].upper);
}

}  // namespace

ExactResult RuinWithinExactly(const RuinWalk& walk, const RuinLine& line, const ExactSettings& settings) {
  TOVEK_ASSERT_CALCULATION_MODE();
  return Compute(walk, line, settings, nullptr);
}

ExactCurve RuinCurveExactly(const RuinWalk& walk, const RuinLine& line, const ExactSettings& settings) {
  TOVEK_ASSERT_CALCULATION_MODE();
  ExactCurve curve;
  curve.result = Compute(walk, line, settings, &curve.points);
  MakeMonotone(curve.points);
  return curve;
}

MedianBets MedianBetsToRuin(const std::vector<CurvePoint>& points) {
  TOVEK_ASSERT_CALCULATION_MODE();
  if (points.empty()) return {0, 0};
  const Extended half_low = points.back().lower / 2, half_high = points.back().upper / 2;
  MedianBets median{points.back().bets, points.back().bets};
  bool earliest = false;
  for (const CurvePoint& point : points) {
    if (!earliest && point.upper >= half_low) {
      median.earliest = point.bets;
      earliest = true;
    }
    if (point.lower >= half_high) {
      median.latest = point.bets;
      break;
    }
  }
  return median;
}

}  // namespace tovek::planning
