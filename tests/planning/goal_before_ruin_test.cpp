// SPDX-License-Identifier: MIT
// A goal before ruin, against the classical gambler's ruin with two
// barriers, and its own books: goal, ruin and the mass left add to 1.
#include "planning/goal_before_ruin.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "planning/true_ruin_base.h"
#include "ruin/floating_point_mode.h"

namespace tovek::planning {
namespace {

GoalWalk AmountGoal(Extended win_rate, Extended win, Extended loss, Extended capital, Extended goal) {
  FloatingPointModeGuard mode;
  const FixedAmountEntries e{win_rate, win, loss, capital};
  return FixedAmountGoal(e, std::get<RuinWalk>(FixedAmountWalk(e)), goal);
}

GoalWalk RatioGoal(Extended win_rate, Extended ratio, Extended bet_rate, Extended capital, Extended threshold,
                   Extended goal) {
  FloatingPointModeGuard mode;
  const FixedRatioEntries e{win_rate, ratio, bet_rate, capital, threshold};
  return FixedRatioGoal(e, std::get<RuinWalk>(FixedRatioWalk(e)), goal);
}

// From i steps with the goal at N steps, r = 1: the goal first with
// (1 − (q/p)^i) / (1 − (q/p)^N), after i/(q − p) − N/(q − p)·that bets on
// average.
TEST(GoalBeforeRuin, TheClassicalGamblersRuinWithTwoBarriers) {
  struct Row {
    Extended p;
    int i, n;
  };
  for (const Row row : {Row{0.55L, 5, 10}, Row{0.6L, 20, 30}, Row{0.45L, 8, 12}, Row{0.51L, 40, 100}}) {
    SCOPED_TRACE(std::to_string(static_cast<double>(row.p)) + " " + std::to_string(row.i) + " " +
                 std::to_string(row.n));
    const GoalResult r = GoalBeforeRuin(AmountGoal(100 * row.p, 1, 1, row.i, row.n), {});
    ASSERT_TRUE(r.finished);
    const Extended q = 1 - row.p, ratio = q / row.p;
    const Extended goal = (1 - std::pow(ratio, row.i)) / (1 - std::pow(ratio, row.n));
    const Extended bets = row.i / (q - row.p) - row.n / (q - row.p) * goal;
    EXPECT_LE(r.goal_lower, 100 * goal * (1 + 1e-15L));
    EXPECT_GE(r.goal_upper, 100 * goal * (1 - 1e-15L));
    EXPECT_LE(r.goal_upper - r.goal_lower, 1e-9L);
    EXPECT_LE(r.ruin_lower, 100 * (1 - goal) + 1e-13L);
    EXPECT_GE(r.ruin_upper, 100 * (1 - goal) - 1e-13L);
    EXPECT_LE(r.bets_lower, bets * (1 + 1e-12L));
    EXPECT_GE(r.bets_upper, bets * (1 - 1e-12L));
    EXPECT_LE(r.bets_upper - r.bets_lower, 1e-6L * bets);
  }
}

// Within a horizon: goal and ruin rise with it, and with what is still
// open they add to 1.
TEST(GoalBeforeRuin, WithinAHorizonTheBooksBalance) {
  for (const GoalWalk& walk : {AmountGoal(60, 10, 10, 200, 300), AmountGoal(52, 13, 10, 25, 60),
                               RatioGoal(40, 2, 5, 300, 50, 600)}) {
    Extended goal = 0, ruin = 0;
    for (const std::uint64_t horizon : {1u, 10u, 100u, 1000u, 10000u}) {
      const GoalResult r = GoalBeforeRuin(walk, {horizon, 2'000'000'000});
      EXPECT_GE(r.goal_upper, goal);
      EXPECT_GE(r.ruin_upper, ruin);
      goal = r.goal_lower;
      ruin = r.ruin_lower;
      EXPECT_LE(r.goal_lower + r.ruin_lower, 100 + 1e-12L);
      EXPECT_LE(r.bets_upper, static_cast<Extended>(horizon) * (1 + 1e-12L));
    }
    const GoalResult ever = GoalBeforeRuin(walk, {});
    ASSERT_TRUE(ever.finished);
    EXPECT_NEAR(static_cast<double>(ever.goal_lower + ever.ruin_lower), 100, 1e-10);
    EXPECT_GE(ever.goal_upper, goal);
  }
}

// At even odds with r = 1 there is no drift for Wald's identity: from i
// steps with the goal at N, E[T] = i·(N − i), bounded from both sides.
TEST(GoalBeforeRuin, ExpectedBetsWithoutDriftAreBounded) {
  struct Row {
    Extended win, loss, capital, goal, bets;
  };
  for (const Row& row : {Row{10, 10, 200, 250, 100}, Row{1, 1, 5, 10, 25}, Row{1, 1, 1, 2, 1}, Row{2, 2, 30, 100, 525}}) {
    SCOPED_TRACE(std::to_string(static_cast<double>(row.bets)));
    const GoalResult r = GoalBeforeRuin(AmountGoal(50, row.win, row.loss, row.capital, row.goal), {});
    ASSERT_TRUE(r.finished);
    EXPECT_LE(r.bets_lower, row.bets);
    EXPECT_GE(r.bets_upper, row.bets);
    EXPECT_LE(r.bets_upper - r.bets_lower, 1e-9L * row.bets);
  }
}

// Within a horizon short enough to follow every path: the goal first and
// ruin first are the mass each takes by then, and what is still alive at
// the horizon widens neither.
TEST(GoalBeforeRuin, WithinAHorizonEachSideIsTheMassItTakes) {
  struct Row {
    Extended p;
    int capital, goal, horizon;
  };
  for (const Row& row : {Row{0.6L, 4, 7, 12}, Row{0.45L, 3, 9, 15}, Row{0.5L, 5, 6, 10}}) {
    SCOPED_TRACE(std::to_string(row.capital) + " " + std::to_string(row.goal) + " " + std::to_string(row.horizon));
    Extended goal = 0, ruin = 0;
    for (unsigned path = 0; path < (1u << row.horizon); ++path) {
      // Every path of the horizon's bets weighs alike whatever ends it.
      int at = row.capital;
      for (int k = 0; k < row.horizon && at > 0 && at < row.goal; ++k) at += ((path >> k) & 1u) ? 1 : -1;
      const int wins = std::popcount(path);
      const Extended weight = std::pow(row.p, wins) * std::pow(1 - row.p, row.horizon - wins);
      if (at <= 0) ruin += weight;
      if (at >= row.goal) goal += weight;
    }
    const GoalResult r = GoalBeforeRuin(AmountGoal(100 * row.p, 1, 1, row.capital, row.goal),
                                        {static_cast<std::uint64_t>(row.horizon), 2'000'000'000});
    ASSERT_TRUE(r.finished);
    EXPECT_LE(r.goal_lower, 100 * goal * (1 + 1e-15L));
    EXPECT_GE(r.goal_upper, 100 * goal * (1 - 1e-15L));
    EXPECT_LE(r.ruin_lower, 100 * ruin * (1 + 1e-15L));
    EXPECT_GE(r.ruin_upper, 100 * ruin * (1 - 1e-15L));
    EXPECT_LE(r.goal_upper - r.goal_lower, 1e-13L);
    EXPECT_LE(r.ruin_upper - r.ruin_lower, 1e-13L);
  }
}

// At the threshold the walk is ruined before any bet: no goal, no bets.
TEST(GoalBeforeRuin, ACapitalAtTheThresholdStartsRuined) {
  for (const std::optional<std::uint64_t> horizon : {std::optional<std::uint64_t>(10), std::optional<std::uint64_t>()}) {
    const GoalResult r = GoalBeforeRuin(RatioGoal(40, 2, 5, 300, 300, 400), {horizon, 2'000'000'000});
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.ruin_lower, 100);
    EXPECT_EQ(r.ruin_upper, 100);
    EXPECT_EQ(r.goal_upper, 0);
    EXPECT_EQ(r.bets_upper, 0);
  }
}

TEST(GoalBeforeRuin, TheWorkBoundsEverAndLeavesTheBracketOpen) {
  const GoalResult cut = GoalBeforeRuin(AmountGoal(50.5L, 10, 10, 200, 3000), {std::nullopt, 10'000});
  EXPECT_FALSE(cut.finished);
  EXPECT_LE(cut.work, 10'000u);
  EXPECT_TRUE(std::isinf(cut.bets_upper));
  EXPECT_GE(cut.goal_upper + cut.ruin_lower, 100 - 1e-12L);
}

// Ruin before a goal far off, near break-even, with the work cut short:
// the mass still open leaves the ruin side at most the page's own ruin
// ever, which ruin before the goal cannot exceed, and still above what
// the full computation of a nearer horizon finds.
TEST(GoalBeforeRuin, RuinFirstIsAtMostRuinEverWhenTheWorkRunsOut) {
  const GoalWalk w = AmountGoal(50.0001L, 1, 1, 100, 1'000'000);
  const GoalResult cut = GoalBeforeRuin(w, {std::nullopt, 1'000'000});
  EXPECT_FALSE(cut.finished);
  FloatingPointModeGuard mode;
  const RuinBounds ever = TrueRuinEver(w.walk);
  EXPECT_LE(cut.ruin_upper, ever.Upper);
  EXPECT_LT(cut.ruin_upper, 100);
  EXPECT_GE(cut.ruin_upper, cut.ruin_lower);
  const GoalResult nearer = GoalBeforeRuin(w, {2000, 2'000'000'000});
  EXPECT_TRUE(nearer.finished);
  EXPECT_LE(nearer.ruin_lower, cut.ruin_upper);
}

}  // namespace
}  // namespace tovek::planning
