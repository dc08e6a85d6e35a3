// SPDX-License-Identifier: MIT
// A trade history as multiples of the amount staked (R-multiples, −1 loses
// the stake), bet at a rate h of the current capital: the amount model on
// the steps ln(1 + h·R) of the logarithm of the capital.
#pragma once

#include <optional>

#include "history/ruin_exponent.h"
#include "ruin/extended.h"
#include "ruin/ruin_outcome.h"

namespace tovek::history {

// The steps ln(1 + h·R) of each multiple, computed as the page computes
// its own, with their counts. h·R > −1 for every R. Inside a
// FloatingPointModeGuard.
GroupedResults StakeSteps(const GroupedResults& multiples, Extended rate);

// Ruin at the threshold T from the capital A, at the rate h:
// (T/A)^θ·(1 + h·Rmin)^θ < P ≤ (T/A)^θ with θ of the steps, in ％. A > T > 0.
RuinBounds StakeRuinEver(const GroupedResults& multiples, Extended rate, Extended capital, Extended threshold);

// The same with θ of the steps, which says when there is no edge or loss.
struct StakeRuin {
  RuinExponent exponent;
  RuinBounds bounds;
};
StakeRuin StakeRuinAt(const GroupedResults& multiples, Extended rate, Extended capital, Extended threshold);

enum class GrowthKind {
  Found,        // the rate maximising (1/m)·Σ ln(1 + h·R), below 1
  NoEdge,       // the mean multiple is not positive: no rate grows
  NoLoss,       // nothing is lost: growth rises with the rate without end
  AtLeastAll,   // the growth still rises at a rate of 1, the whole capital
};

struct GrowthOptimalStake {
  GrowthKind kind;
  Extended rate;  // h, as a fraction
};

// Boost's TOMS 748 on the derivative (1/m)·Σ R/(1 + h·R), which falls
// from the mean multiple at 0. Inside a FloatingPointModeGuard.
GrowthOptimalStake GrowthOptimalRate(const GroupedResults& multiples);

// (1/m)·Σ R/(1 + h·R), for the tests and the search.
Extended GrowthSlope(const GroupedResults& multiples, Extended rate);

}  // namespace tovek::history
