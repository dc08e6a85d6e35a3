// SPDX-License-Identifier: MIT
#include "planning/goal_before_ruin.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "planning/exact_bounds.h"
#include "planning/live_states.h"
#include "planning/true_ruin_base.h"
#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::planning {
namespace {

constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();

// An upper bound of E[T] that holds at any drift μ, 0 included, where
// Wald's identity says nothing: with m₂ = E[X²],
// S_t² − m₂·t − 2μ·Σ_{k<t} S_k is a martingale, the positions before the
// end lie within (−n, g) and at the end within (−n − 1, g + r), so from
// any state E[rest]·(m₂ − 2|μ|·D) ≤ P² with D = max(n, g),
// P = max(n + 1, g + r). Of the whole walk, and of the lived sum plus the
// mass still open; +∞ where the drift is too strong for it.
Extended BetsBySquares(const GoalWalk& w, Extended lived_upper, Extended open) {
  const Extended p = w.walk.p, q = 1 - p, r = w.walk.r, n = w.walk.n, g = w.height;
  const Extended second = p * r * r + q;
  const Extended drift = std::fabs(p * r - q) + 1e-15L * (p * r + q);
  const Extended reach = std::max(n, g), span = std::max(n + 1, g + r);
  const Extended denominator = second * (1 - 1e-15L) - 2 * drift * reach;
  if (!(denominator > 0)) return kInfinity;
  const Extended widen = 1 + 1e-12L;
  const Extended whole = span * span / denominator * widen;
  return std::min(whole, lived_upper + open * whole);
}

}  // namespace

GoalWalk FixedAmountGoal(const FixedAmountEntries& e, const RuinWalk& walk, Extended goal) {
  return FixedAmountGoal(e, {e.win_amount, e.loss_amount, e.capital}, walk, goal);
}

GoalWalk FixedRatioGoal(const FixedRatioEntries& e, const RuinWalk& walk, Extended goal) {
  using namespace x87;
  FloatingPointModeGuard mode;
  const Extended height = Div(Ln(Div(goal, e.capital)), -LossStep(e.bet_rate));
  return {walk, RuinLine::OfWalk(walk), RuinLine(walk.r, 1, height), height};
}

GoalWalk FixedAmountGoal(const FixedAmountEntries& e, const FixedAmountTerms& t, const RuinWalk& walk,
                         const LineTerm& goal) {
  using namespace x87;
  FloatingPointModeGuard mode;
  return {walk, RuinLineOf(t), RuinLine(t.win_amount, t.loss_amount, goal, t.capital),
          Div(Sub(goal.value(), e.capital), e.loss_amount)};
}

GoalWalk FixedRatioGoal(const FixedRatioEntries& e, const FixedRatioTerms& t, const RuinWalk& walk,
                        const LineTerm& goal) {
  using namespace x87;
  FloatingPointModeGuard mode;
  const Extended height = Div(Ln(Div(goal.value(), e.capital)), -LossStep(e.bet_rate));
  const RatioSteps steps = StepsOf(t);
  return {walk, RuinLineOf(t), RuinLine(steps.win, steps.loss, LogAbove(t, goal)), height};
}

GoalResult GoalBeforeRuin(const GoalWalk& w, const GoalSettings& settings) {
  FloatingPointModeGuard mode;
  const Extended p = w.walk.p, q = 1 - p;
  LiveStates band;
  Extended ruined = 0, reached = 0, dropped = 0, lived = 0;
  std::uint64_t additions = 0, t = 0;
  GoalResult result{};
  const std::uint64_t horizon = settings.horizon.value_or(std::numeric_limits<std::uint64_t>::max());
  Extended alive = 1;
  if (w.ruin.Ruined(0, 0)) {  // a walk that starts at the threshold: ruined before any bet
    result.ruin_lower = result.ruin_upper = 100;
    result.finished = true;
    return result;
  }
  numeric::StopPoll poll(settings.stop);
  for (; t < horizon && !band.empty(); ++t) {
    // Ever: stop once what is left cannot matter.
    if (!settings.horizon && alive < kNegligibleMass) break;
    if (result.work + band.size() > settings.work) break;
    result.work += band.size();
    poll.After(band.size());
    lived += alive;  // P(T > t), summed: E[min(T, horizon)]
    ++additions;
    band.Bet(p, q);
    const std::uint64_t bets = t + 1;
    band.TakeLowest([&](std::uint64_t wins) { return w.ruin.Ruined(wins, bets - wins); }, ruined, additions);
    band.TakeHighest([&](std::uint64_t wins) { return w.goal.Ruined(bets - wins, wins); }, reached, additions);
    band.TakeNegligible(kNegligibleMass, dropped, additions);
    alive = band.Sum();
    additions += band.size();
  }
  result.bets = t;
  const Extended left = band.empty() ? 0 : band.Sum();
  result.finished = band.empty() || (settings.horizon ? t == horizon : left < kNegligibleMass);
  // Three roundings a bet for each mass, one a term for each sum; all the
  // mass together never exceeds 1. The sum of P(T > t) has as many terms as
  // bets, each below 1.
  const Extended rounding = RoundingBound(t, additions);
  // Mass dropped may end either way; so may mass still alive, unless the
  // horizon is reached, where it has ended neither way within it.
  const bool at_horizon = settings.horizon && t == horizon;
  const Extended open = dropped + (at_horizon ? 0 : left);
  result.goal_lower = OutwardPercent(std::max<Extended>(0, reached - rounding), -1);
  result.goal_upper = OutwardPercent(reached + open + rounding, +1);
  result.ruin_lower = OutwardPercent(std::max<Extended>(0, ruined - rounding), -1);
  result.ruin_upper = OutwardPercent(ruined + open + rounding, +1);
  // Ruin before the goal is ruin ever on its path: where the work ran out,
  // the page's proven ruin ever may say more than the mass still open.
  result.ruin_upper = std::min(result.ruin_upper, TrueRuinEver(w.walk).Upper);

  const Extended lived_rounding = rounding * (static_cast<Extended>(t) + 1);
  result.bets_lower = std::max<Extended>(0, lived - lived_rounding);
  if (settings.horizon) {
    // The sum is E[min(T, horizon)] up to the bets computed; mass dropped
    // lives at most to the horizon, and so does mass alive when the work ran
    // out.
    const auto whole = static_cast<Extended>(horizon);
    const auto remaining = static_cast<Extended>(horizon - std::min(horizon, t));
    result.bets_upper =
        std::min(whole, lived + lived_rounding + (dropped + rounding) * whole + left * remaining);
    return result;
  }
  // Ever: Wald's identity, E[S_T] = μ·E[T], with the overshoots bounded: at
  // ruin the position lies in (−n − 1, −n], at the goal in [g, g + r). Over
  // the whole walk it brackets E[T]; from any live state s it bounds what
  // is left, μ·E[rest] ≤ (g + r + n + 1), which the mass still open, below
  // 10^-30, makes a hair above the sum.
  const Extended mu = p * w.walk.r - q;
  const Extended n = w.walk.n, g = w.height, r = w.walk.r;
  const Extended rl = result.ruin_lower / 100, ru = result.ruin_upper / 100;
  const Extended gl = result.goal_lower / 100, gu = result.goal_upper / 100;
  const Extended s_low = gl * g - ru * (n + 1);
  const Extended s_high = gu * (g + r) - rl * n;
  const Extended slack = 1e-15L * (std::fabs(s_low) + std::fabs(s_high) + n + g + r + 1);
  result.bets_upper = std::min(kInfinity, BetsBySquares(w, lived + lived_rounding, open + rounding));
  if (std::fabs(mu) > 1e-12L && result.finished) {
    const Extended widen = 1 + 1e-12L;
    const Extended a = (s_low - slack) / mu, b = (s_high + slack) / mu;
    result.bets_lower = std::max(result.bets_lower, std::min(a, b) / widen);
    const Extended tail = (open + rounding) * (g + r + n + 1) / std::fabs(mu) * widen;
    result.bets_upper = std::min({result.bets_upper, std::max(a, b) * widen, lived + lived_rounding + tail});
  }
  return result;
}

}  // namespace tovek::planning
