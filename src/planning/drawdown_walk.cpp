// SPDX-License-Identifier: MIT
#include "planning/drawdown_walk.h"

#include <cmath>

#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::planning {

namespace {

// value = m·step / v exactly for a whole number m, decided exactly both
// ways; m, or nothing.
std::optional<std::uint64_t> WholeUnits(Extended value, Extended step, std::uint64_t v, std::uint64_t most) {
  const Extended units = std::nearbyint(value / step * static_cast<Extended>(v));
  if (!(units >= 0 && units <= static_cast<Extended>(most))) return std::nullopt;
  const auto m = static_cast<std::uint64_t>(units);
  const RuinLine at_least(value, step, 0);  // Ruined(m, v): v·value ≥ m·step
  const RuinLine at_most(step, value, 0);   // Ruined(v, m): m·step ≥ v·value
  if (at_least.Ruined(m, v) && at_most.Ruined(v, m)) return m;
  return std::nullopt;
}

}  // namespace

std::optional<Lattice> LatticeOf(Extended rise, Extended step, Extended depth) {
  if (!(rise > 0 && step > 0)) return std::nullopt;
  // The first v that works is the lowest terms.
  for (std::uint64_t v = 1; v <= kMostLatticeUnits; ++v) {
    const std::optional<std::uint64_t> u = WholeUnits(rise, step, v, kMostLatticeUnits);
    if (!u || *u == 0) continue;
    return Lattice{*u, v, depth > 0 && WholeUnits(depth, step, v, std::uint64_t{1} << 62).has_value()};
  }
  return std::nullopt;
}

DrawdownWalk FixedAmountDrawdownWalk(const FixedAmountEntries& e, const RuinWalk& walk) {
  return {walk.p, e.loss_amount, e.win_amount, e.capital, RuinLine::OfFixedAmount(e),
          LatticeOf(e.win_amount, e.loss_amount, e.capital), 0};
}

DrawdownWalk FixedRatioDrawdownWalk(const FixedRatioEntries& e, const RuinWalk& walk) {
  FloatingPointModeGuard mode;
  return {walk.p, 1, walk.r, walk.n, RuinLine::OfWalk(walk), LatticeOf(walk.r, 1, walk.n), LossStep(e.bet_rate)};
}

Extended DepthOfDrawdown(const DrawdownWalk& walk, Extended drawdown) {
  using namespace x87;
  if (walk.loss_step == 0) return drawdown;
  return Div(Ln(Sub(1, Div(drawdown, 100))), walk.loss_step);
}

Extended DrawdownOfDepth(const DrawdownWalk& walk, Extended depth) {
  if (walk.loss_step == 0) return depth;
  return -100 * std::expm1(depth * walk.loss_step);
}

}  // namespace tovek::planning
