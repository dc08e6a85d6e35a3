// SPDX-License-Identifier: MIT
// A goal before ruin: the chance of reaching a goal capital before ruin,
// and of ruin before the goal, within a number of bets or ever, and the
// expected bets until one or the other; exactly, as proven brackets.
#pragma once

#include <cstdint>
#include <optional>

#include "planning/ruin_line.h"
#include "planning/typed_entries.h"
#include "ruin/extended.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "numeric/stop_signal.h"
#include "ruin/ruin_walk.h"

namespace tovek::planning {

struct GoalSettings {
  std::optional<std::uint64_t> horizon;  // nothing: ever
  std::uint64_t work = 2'000'000'000;    // state updates
  const numeric::StopSignal* stop = nullptr;  // where it is set, the program ends by Stopped
};

struct GoalResult {
  Extended goal_lower, goal_upper;  // ％: the goal first
  Extended ruin_lower, ruin_upper;  // ％: ruin first
  // The expected bets until the goal or ruin; within a horizon, of the
  // lesser of that and the horizon. Upper is +∞ where nothing bounds it.
  Extended bets_lower, bets_upper;
  std::uint64_t bets;   // bets computed
  std::uint64_t work;   // state updates made
  bool finished;        // the horizon reached, or, for ever, no mass left worth counting
};

// The walk, its ruin line, the goal as a line with wins and losses swapped
// (reached when goal.Ruined(losses, wins)), and the goal's height above the
// start in losses, g, with the walk's depth n, for Wald's identity.
struct GoalWalk {
  RuinWalk walk;
  RuinLine ruin;
  RuinLine goal;
  Extended height;  // g
};

// The fixed-amount walk to the goal capital G: reached when
// a·W + C ≥ b·L + G. G must lie above C.
GoalWalk FixedAmountGoal(const FixedAmountEntries& entries, const RuinWalk& walk, Extended goal);
// The fixed-ratio walk: reached when a·r − b ≥ g, g = ln(G/A) / −ln(1 − h),
// computed as the page computes n.
GoalWalk FixedRatioGoal(const FixedRatioEntries& entries, const RuinWalk& walk, Extended goal);
// The same on the entries and the goal as typed, decided exactly on them:
// the fixed-ratio goal is reached when A·(1 + R·h)^a·(1 − h)^b ≥ G.
GoalWalk FixedAmountGoal(const FixedAmountEntries& entries, const FixedAmountTerms& terms, const RuinWalk& walk,
                         const LineTerm& goal);
GoalWalk FixedRatioGoal(const FixedRatioEntries& entries, const FixedRatioTerms& terms, const RuinWalk& walk,
                        const LineTerm& goal);

GoalResult GoalBeforeRuin(const GoalWalk& walk, const GoalSettings& settings);

}  // namespace tovek::planning
