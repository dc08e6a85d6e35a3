// SPDX-License-Identifier: MIT
// Where a walk is ruined, decided exactly on the page's own numbers.
#pragma once

#include <cstdint>

#include "ruin/extended.h"
#include "ruin/fixed_amount.h"
#include "ruin/ruin_walk.h"

namespace tovek::planning {

// After `wins` wins and `losses` losses the walk is ruined when
// losses·step + offset ≥ wins·rise + depth, compared on the exact values of
// the extended reals, never on a sum accumulated bet by bet. The fixed-
// amount page gives (L, W, C); the fixed-ratio page, whose walk is counted
// in losses already, gives (1, r, n). With the roles of wins and losses
// swapped the same test decides a goal: wins·W + C ≥ losses·L + G.
class RuinLine {
 public:
  RuinLine(Extended step, Extended rise, Extended depth, Extended offset = 0);

  static RuinLine OfFixedAmount(const FixedAmountEntries& entries);
  static RuinLine OfWalk(const RuinWalk& walk);

  bool Ruined(std::uint64_t wins, std::uint64_t losses) const;

 private:
  bool RuinedExactly(std::uint64_t wins, std::uint64_t losses) const;

  Extended step_, rise_, depth_, offset_;
  // The four scaled by one power of two, so that the products below stay
  // in range, for a first decision in extended arithmetic.
  Extended scaled_step_, scaled_rise_, scaled_depth_, scaled_offset_;
};

}  // namespace tovek::planning
