// SPDX-License-Identifier: MIT
// The largest bet rate for a target of a history of multiples of the
// stake: θ(h) of the steps ln(1 + h·R) falls as h rises (for each θ the
// mean of (1 + h·R)^−θ is convex in h and falls from 1 at h = 0), so the
// rates whose upper bound (T/A)^θ⁻ meets the target are those up to one.
#pragma once

#include "history/ruin_exponent.h"
#include "planning/shown_decimal.h"
#include "ruin/extended.h"
#include "ruin/ruin_outcome.h"

namespace tovek::history {

enum class StakeRateKind {
  Found,        // the rate, and every smaller one
  NoEdge,       // the mean multiple is not positive: no rate keeps ruin below 100 ％
  NoLoss,       // nothing is lost: every rate keeps ruin at 0
  NoneIsSmall,  // even the smallest meaningful rate exceeds the target
};

struct StakeRate {
  StakeRateKind kind;
  Extended exact;                // h·100 where θ(h) meets the target, ％
  planning::ShownDecimal shown;  // rounded down, and down again while its bound is above the target
  RuinBounds at_shown;           // the stake model's bracket at the shown rate
};

// For a capital A at or above the threshold T > 0 and a target in (0, 100) ％.
// Inside a FloatingPointModeGuard.
StakeRate StakeRateForTarget(const GroupedResults& multiples, Extended capital, Extended threshold,
                             Extended target);

}  // namespace tovek::history
