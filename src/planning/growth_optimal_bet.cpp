// SPDX-License-Identifier: MIT
#include "planning/growth_optimal_bet.h"

#include "planning/planning_refusals.h"
#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::planning {

GrowthOptimalOrRefusal GrowthOptimalBet(FixedRatioEntries entries) {
  using namespace x87;
  FloatingPointModeGuard mode;
  entries.bet_rate = 50;  // a bet rate that passes its test: the others decide
  const WalkOrRefusal walk = FixedRatioWalk(entries);
  if (const auto* refusal = std::get_if<RuinRefusal>(&walk)) return *refusal;

  const Extended p = Div(entries.win_rate, 100);
  const Extended kelly = Mul(100, Sub(p, Div(Sub(1, p), entries.ratio)));
  if (!(kelly > 0)) return RuinRefusal{kNoPositiveGrowth};
  entries.bet_rate = kelly;
  const RuinOutcome at_rate = CalcFixedRatio(entries);
  entries.bet_rate = Div(kelly, 2);
  return GrowthOptimalAnswer{kelly, at_rate, CalcFixedRatio(entries)};
}

}  // namespace tovek::planning
