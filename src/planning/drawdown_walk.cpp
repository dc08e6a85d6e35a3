// SPDX-License-Identifier: MIT
#include "planning/drawdown_walk.h"

#include <cmath>

#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::planning {

namespace {

// value = m·step / v exactly for a whole number m, decided exactly both
// ways; m, or nothing.
std::optional<std::uint64_t> WholeUnits(const LineTerm& value, const LineTerm& step, std::uint64_t v,
                                        std::uint64_t most) {
  // The rounded quotient only proposes m; the two lines below decide it.
  const Extended units = std::nearbyint(value.value() / step.value() * static_cast<Extended>(v));
  // Written as a negation so that NaN is refused too, and done before the cast, which is undefined
  // out of range.
  if (!(units >= 0 && units <= static_cast<Extended>(most))) return std::nullopt;
  const auto m = static_cast<std::uint64_t>(units);
  const RuinLine at_least(value, step, 0);  // Ruined(m, v): v·value ≥ m·step
  const RuinLine at_most(step, value, 0);   // Ruined(v, m): m·step ≥ v·value
  // Both inequalities together mean equality, with no tolerance.
  if (at_least.Ruined(m, v) && at_most.Ruined(v, m)) return m;
  return std::nullopt;
}

}  // namespace

std::optional<Lattice> LatticeOf(const LineTerm& rise, const LineTerm& step, const LineTerm& depth) {
  if (!(rise.value() > 0 && step.value() > 0)) return std::nullopt;
  // The first v that works is the lowest terms.
  for (std::uint64_t v = 1; v <= kMostLatticeUnits; ++v) {
    // With rise 3 and step 2, v = 1 proposes 2 units and fails, as 3 is not at least 4; v = 2
    // gives u = 3.
    const std::optional<std::uint64_t> u = WholeUnits(rise, step, v, kMostLatticeUnits);
    if (!u || *u == 0) continue;
    // A depth that is not whole units, or is left at zero, only clears the flag; the lattice still
    // stands.
    return Lattice{*u, v, depth.value() > 0 && WholeUnits(depth, step, v, std::uint64_t{1} << 62).has_value()};
  }
  return std::nullopt;
}

DrawdownWalk FixedAmountDrawdownWalk(const FixedAmountEntries& e, const RuinWalk& walk) {
  return FixedAmountDrawdownWalk(e, {e.win_amount, e.loss_amount, e.capital}, walk);
}

DrawdownWalk FixedRatioDrawdownWalk(const FixedRatioEntries& e, const RuinWalk& walk) {
  return FixedRatioDrawdownWalk(e, {e.ratio, e.bet_rate, e.capital, e.threshold}, walk);
}

DrawdownWalk FixedAmountDrawdownWalk(const FixedAmountEntries& e, const FixedAmountTerms& t, const RuinWalk& walk) {
  TOVEK_ASSERT_CALCULATION_MODE();
  // The zero loss_step marks this walk as fixed-amount, and the conversions below branch on it.
  return {walk.p, e.loss_amount, e.win_amount, e.capital, RuinLineOf(t),
          LatticeOf(t.win_amount, t.loss_amount, t.capital), 0, t.loss_amount, t.win_amount, t.capital};
}

DrawdownWalk FixedRatioDrawdownWalk(const FixedRatioEntries& e, const FixedRatioTerms& t, const RuinWalk& walk) {
  FloatingPointModeGuard mode;
  const RatioSteps steps = StepsOf(t);
  const LineTerm depth = LineTerm::LogOf(Quotient(t.capital.exact(), t.threshold.exact()));
  // Step, rise and depth count in loss steps, while the terms stay undivided logarithms. The two
  // scales differ by one common factor, so the ratios the lattice rests on are the same.
  return {walk.p,           1,         walk.r,    walk.n, RuinLineOf(t), LatticeOf(steps.win, steps.loss, depth),
          LossStep(e.bet_rate), steps.loss, steps.win, depth};
}

Extended DepthOfDrawdown(const DrawdownWalk& walk, Extended drawdown) {
  TOVEK_ASSERT_CALCULATION_MODE();
  using namespace x87;
  if (walk.loss_step == 0) return drawdown;
  // With a loss_step of ln 0.9, a drawdown of 19 gives ln 0.81 / ln 0.9 = 2 steps. The result is
  // finite only below 100.
  return Div(Ln(Sub(1, Div(drawdown, 100))), walk.loss_step);
}

LineTerm DepthTermOfDrawdown(const DrawdownWalk& walk, const LineTerm& drawdown) {
  TOVEK_ASSERT_CALCULATION_MODE();
  if (walk.loss_step == 0) return drawdown;
  // Not divided by loss_step, to match step_term and rise_term.
  return LogOfFall(drawdown);
}

Extended DrawdownOfDepth(const DrawdownWalk& walk, Extended depth) {
  if (walk.loss_step == 0) return depth;
  // Undoes DepthOfDrawdown: 2 steps at ln 0.9 give 19 again. expm1 keeps the digits of small falls
  // that subtracting from 1 would lose.
  return -100 * std::expm1(depth * walk.loss_step);
}

}  // namespace tovek::planning
