// SPDX-License-Identifier: MIT
// The walk both pages reduce to, counted in losses.
#pragma once

#include <variant>

#include "ruin/extended.h"
#include "ruin/ruin_outcome.h"

namespace tovek {

// Each bet is won with probability p; a loss is one step down, a win r steps
// up, and ruin is a fall of n steps from the start. Ruin ever then has
// the probability 1 / E[x^s] at the first s ≤ −n, which lies in
// (x^(n+1), x^n] for the ruin base x.
struct RuinWalk {
  Extended p;
  Extended r;
  Extended n;
};

// A page's entries passed its range tests and became a walk, or one of them
// was refused.
using WalkOrRefusal = std::variant<RuinWalk, RuinRefusal>;

}  // namespace tovek
