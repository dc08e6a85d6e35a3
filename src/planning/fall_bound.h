// SPDX-License-Identifier: MIT
// A bound on the chance of a fall from the running peak within a number of
// bets, from the ruin base alone: it caps the drawdown's bracket, and keeps
// the search for its percentiles from depths no path is likely to reach,
// however long the horizon and whatever work is left.
#pragma once

#include <cstdint>

#include "planning/drawdown_walk.h"
#include "ruin/extended.h"

namespace tovek::planning {

// A loss falls one step and a win rises r steps, so x^(height/step) is a
// martingale for the ruin base x, the root below 1 of p·x^(r+1) − x + q: a
// fall of d from any bet has chance at most x^(d/step) ever. A fall of d
// within H bets starts from one of the H capitals before the last, so
// P(largest drawdown within H ≥ d) ≤ H·x^(d/step).
class FallBound {
 public:
  // The base is proven above the walk's own x: the ratio is taken below
  // rise/step by more than the rounding of the quotient.
  explicit FallBound(const DrawdownWalk& walk);

  // The bound, in ％, rounded outward; 100 without an edge. `depth` is on
  // the walk's scale.
  Extended ChanceWithin(std::uint64_t horizon, Extended depth) const;

 private:
  Extended base_;  // at least x; 1 where nothing is proven
  Extended step_;
};

}  // namespace tovek::planning
