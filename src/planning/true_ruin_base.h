// SPDX-License-Identifier: MIT
// The ruin base to the last bits of the extended real, with a proof: the
// page finds it by bisection to 10^-7, as designed, which near break-even
// moves its bracket away from the true probability.
#pragma once

#include "ruin/extended.h"
#include "ruin/ruin_outcome.h"
#include "ruin/ruin_walk.h"

namespace tovek::planning {

// lower < x < upper for the root x below 1 of p·x^(r+1) − x + (1 − p):
// Newton's method from the page's root, then the polynomial's signs at both
// ends, each beyond the bound on its rounding, prove that x lies between.
// Without an edge, or where the signs cannot be proven, [0, 1].
struct RuinBaseBracket {
  Extended lower;
  Extended upper;
};
RuinBaseBracket TrueRuinBase(const RuinWalk& walk);

// The true probability of ruin ever, in ％, proven:
// 100·lower^(n+1) < P ≤ 100·upper^n, rounded outward.
RuinBounds TrueRuinEver(const RuinWalk& walk);

}  // namespace tovek::planning
