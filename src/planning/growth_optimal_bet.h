// SPDX-License-Identifier: MIT
// The growth-optimal (Kelly) bet rate of the fixed-ratio page, and how risky
// it is.
#pragma once

#include <variant>

#include "ruin/fixed_ratio.h"
#include "ruin/ruin_outcome.h"

namespace tovek::planning {

struct GrowthOptimalAnswer {
  Extended bet_rate;        // 100 · (p − (1 − p)/R), in ％
  Extended half_rate;       // half of it, the usual cautious choice, in ％
  RuinOutcome at_rate;      // the page's bracket there
  RuinOutcome at_half_rate; // and at the half rate
};

// Refused when no bet rate has a positive growth rate, that is when
// p − (1 − p)/R ≤ 0; the page's refusals come first (the bet rate in
// `entries` is not read).
using GrowthOptimalOrRefusal = std::variant<GrowthOptimalAnswer, RuinRefusal>;

GrowthOptimalOrRefusal GrowthOptimalBet(FixedRatioEntries entries);

}  // namespace tovek::planning
