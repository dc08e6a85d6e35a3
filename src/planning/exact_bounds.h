// SPDX-License-Identifier: MIT
// What the exact programs share to make their brackets proven: the mass
// below which a state counts for nothing but its weight, the bound on the
// rounding of their sums, and percentages rounded outward.
#pragma once

#include <algorithm>
#include <cstdint>

#include "ruin/extended.h"

namespace tovek::planning {

// The unit roundoff of the extended real.
inline constexpr Extended kUnitRoundoff = 0x1p-64L;
// Below this a state's mass, or its bound of ruin, counts for nothing but
// its own weight in Upper.
inline constexpr Extended kNegligibleMass = 1e-30L;

// Each mass goes through at most three roundings a bet (the products by p
// and q, their sum); each term added into an accumulator rounds once; all
// the masses together never exceed 1. Doubled for safety.
inline Extended RoundingBound(std::uint64_t bets, std::uint64_t additions) {
  return (3 * static_cast<Extended>(bets) + static_cast<Extended>(additions) + 8) * kUnitRoundoff * 2;
}

// A fraction as a percentage, rounded away from the value it bounds:
// down for a lower bound (direction −1), up for an upper one (+1), within
// 0 to 100.
inline Extended OutwardPercent(Extended fraction, int direction) {
  return std::clamp<Extended>(100 * fraction * (1 + direction * 2 * kUnitRoundoff), 0, 100);
}

}  // namespace tovek::planning
