// SPDX-License-Identifier: MIT
// The bracket shared by both models, once the walk is known.
#pragma once

#include "ruin/ruin_outcome.h"
#include "ruin/ruin_walk.h"

namespace tovek {

// 1/(r + 1): at or below this win rate, as a fraction, the walk has no
// positive expectation. Inside a FloatingPointModeGuard.
Extended BreakEvenWinRate(Extended r);

// x ← the ruin base when p > 1/(r + 1), else exactly 1.
// Inside a FloatingPointModeGuard.
Extended RuinBase(Extended p, Extended r);

// Lower = 100·x^(n+1), Upper = 100·x^n, each power as exp(ln x · exponent).
// Inside a FloatingPointModeGuard.
RuinBounds RuinBracket(Extended x, Extended n);

// The bracket of ruin ever on the walk. Inside a FloatingPointModeGuard.
RuinBounds WalkBracket(const RuinWalk& walk);

// The bracket, or the refusal as it stands.
RuinOutcome OutcomeOf(const WalkOrRefusal& walk);

}  // namespace tovek
