// SPDX-License-Identifier: MIT
#include "planning/fall_bound.h"

#include <algorithm>
#include <cmath>

#include "planning/exact_bounds.h"
#include "planning/true_ruin_base.h"
#include "ruin/floating_point_mode.h"

namespace tovek::planning {

FallBound::FallBound(const DrawdownWalk& walk) : step_(walk.step) {
  FloatingPointModeGuard mode;
  // x falls as r rises: a ratio below the true one gives a base above it.
  const Extended r = walk.rise / walk.step * (1 - 0x1p-62L);
  base_ = std::min<Extended>(1, TrueRuinBase(RuinWalk{walk.p, r, 0}).upper);
}

Extended FallBound::ChanceWithin(std::uint64_t horizon, Extended depth) const {
  if (!(base_ < 1) || !(depth > 0)) return 100;
  FloatingPointModeGuard mode;
  // The exponent is lowered and the power raised by more than the rounding
  // of the quotient, the logarithm and the exponential.
  const Extended ever = std::exp(std::log(base_) * (depth / step_) * (1 - 0x1p-56L)) * (1 + 0x1p-56L);
  return OutwardPercent(std::min<Extended>(1, static_cast<Extended>(horizon) * ever), +1);
}

}  // namespace tovek::planning
