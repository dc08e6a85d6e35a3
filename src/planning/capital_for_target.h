// SPDX-License-Identifier: MIT
// How much capital keeps the probability of ruin at or below a target.
#pragma once

#include <variant>

#include "planning/shown_decimal.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/ruin_outcome.h"

namespace tovek::planning {

struct CapitalAnswer {
  Extended exact;        // the capital at which the upper bound meets the target
  ShownDecimal shown;    // rounded up; its bracket's upper bound is at most the target
  RuinBounds at_shown;   // the page's bracket at the shown capital, read back as text
  RuinBounds true_at_shown;  // the proven bracket of the true probability there
};

using CapitalOrRefusal = std::variant<CapitalAnswer, RuinRefusal>;

// The page's other entries (the capital in `entries` is not read) and the
// target t in ％. Fixed amount: C = L · ln(t/100) / ln x. The page's
// refusals come first, then the target's; bets without a positive
// expectation are refused, since no capital is enough. Raises EOverflow
// when the capital lies beyond the extended range.
CapitalOrRefusal CapitalForTarget(FixedAmountEntries entries, Extended target);

// Fixed ratio, for the given threshold T: A = T · exp(−ln(1 − h) · ln(t/100) / ln x).
CapitalOrRefusal CapitalForTarget(FixedRatioEntries entries, Extended target);

}  // namespace tovek::planning
