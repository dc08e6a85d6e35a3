// SPDX-License-Identifier: MIT
#include "planning/growth_optimal_bet.h"

#include <optional>

#include "planning/planning_refusals.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::planning {

GrowthOptimalOrRefusal GrowthOptimalBet(FixedRatioEntries entries) {
  using namespace x87;
  FloatingPointModeGuard mode;
  entries.bet_rate = 50;  // a bet rate that passes its test: the others decide
  if (const std::optional<RuinRefusal> refusal = FixedRatioRefusal(entries)) return *refusal;

  // The growth rate is positive for some bet rate exactly when the bets
  // have an edge, p > 1/(R + 1), decided as the page decides it. Where the
  // edge is so thin that p − (1 − p)/R rounds to a rate at which the page
  // cannot tell a loss from no bet, the growth-optimal rate is 0 as far as
  // the page can compute: 1 − h rounds to 1 there.
  const Extended p = Div(entries.win_rate, 100);
  if (!(p > BreakEvenWinRate(entries.ratio))) return RuinRefusal{kNoPositiveGrowth};
  const Extended kelly = Mul(100, Sub(p, Div(Sub(1, p), entries.ratio)));
  if (!(kelly > 0) || Sub(1, Div(kelly, 100)) == 1 || Add(1, Mul(entries.ratio, Div(kelly, 100))) == 1) {
    return RuinRefusal{kNoPositiveGrowth};
  }
  entries.bet_rate = kelly;
  const RuinOutcome at_rate = CalcFixedRatio(entries);
  entries.bet_rate = Div(kelly, 2);
  return GrowthOptimalAnswer{kelly, entries.bet_rate, at_rate, CalcFixedRatio(entries)};
}

}  // namespace tovek::planning
