// SPDX-License-Identifier: MIT
// How large the bet rate of the fixed-ratio page may be for a target.
#pragma once

#include <variant>

#include "planning/shown_decimal.h"
#include "ruin/fixed_ratio.h"
#include "ruin/ruin_outcome.h"

namespace tovek::planning {

struct BetRateAnswer {
  Extended limit;        // where the upper bound meets the target, to the bisection's width
  ShownDecimal shown;    // rounded down; its bracket's upper bound is at most the target
  RuinBounds at_shown;   // the page's bracket at the shown bet rate, read back as text
  RuinBounds true_at_shown;  // the proven bracket of the true probability there
};

using BetRateOrRefusal = std::variant<BetRateAnswer, RuinRefusal>;

// The largest bet rate f in (0, 100) for which the page's upper bound is at
// most the target t in ％, at f and at every smaller bet rate (the bet rate
// in `entries` is not read). The upper bound rises with f: a larger stake
// makes each loss deeper and each win relatively smaller. A scan finds the
// first bet rate above the target, and bisection in extended arithmetic
// narrows it to 2^-40 of itself.
BetRateOrRefusal BetRateForTarget(FixedRatioEntries entries, Extended target);

}  // namespace tovek::planning
