// SPDX-License-Identifier: MIT
// The smallest capital whose proven upper bound of ruin, for a trade
// history, is at most a target: C = ln(100/t)/θ⁻, shown rounded up and
// checked by reading it back.
#pragma once

#include "history/ruin_exponent.h"
#include "planning/shown_decimal.h"
#include "ruin/extended.h"
#include "ruin/ruin_outcome.h"

namespace tovek::history {

struct HistoryCapital {
  Extended exact;                // ln(100/t)/θ⁻, 万円
  planning::ShownDecimal shown;  // rounded up, and up again while the bound is above the target
  RuinBounds at_shown;           // the history's bracket at the shown capital
};

// For an exponent found and a target in (0, 100) ％. Inside a
// FloatingPointModeGuard.
HistoryCapital HistoryCapitalForTarget(const GroupedResults& results, const RuinExponent& exponent, Extended target);

}  // namespace tovek::history
