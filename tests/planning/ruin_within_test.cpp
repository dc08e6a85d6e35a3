// SPDX-License-Identifier: MIT
#include "planning/ruin_within.h"

#include <gtest/gtest.h>

#include "support/thread_executor.h"

#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"

namespace tovek::planning {
namespace {

using test_support::ThreadExecutor;

SimulationResult Simulate(const RuinWalk& walk, const SimulationSettings& settings, unsigned threads = 4) {
  ThreadExecutor executor(threads);
  return SimulateRuin(walk, RuinLine::OfWalk(walk), settings, executor);
}

RuinWalk AmountWalk(Extended win_rate, Extended win, Extended loss, Extended capital) {
  FloatingPointModeGuard mode;
  return std::get<RuinWalk>(FixedAmountWalk({win_rate, win, loss, capital}));
}

RuinWalk RatioWalk(Extended win_rate, Extended ratio, Extended bet_rate, Extended capital,
                   Extended threshold) {
  FloatingPointModeGuard mode;
  return std::get<RuinWalk>(FixedRatioWalk({win_rate, ratio, bet_rate, capital, threshold}));
}

TEST(WilsonInterval, KnownValues) {
  // The ends are exact where they should be, on any count: rounding once
  // left 2.2·10^-17 below no hit.
  for (const std::uint64_t n : {1u, 3u, 10u, 1000u, 1000000u}) {
    EXPECT_EQ(WilsonInterval(0, n, 1.959963984540054).lower, 0.0) << n;
    EXPECT_EQ(WilsonInterval(n, n, 1.959963984540054).upper, 1.0) << n;
  }
  // No hit in n: the interval is [0, z²/(n + z²)].
  const Estimate none = WilsonInterval(0, 10, 1.96);
  EXPECT_EQ(none.value, 0);
  EXPECT_EQ(none.lower, 0);
  EXPECT_NEAR(none.upper, 1.96 * 1.96 / (10 + 1.96 * 1.96), 1e-15);
  const Estimate half = WilsonInterval(50, 100, 1.96);
  EXPECT_NEAR(half.lower + half.upper, 1, 1e-15);
}

// The seed decides the result, not the number of threads.
TEST(SimulateRuin, TheSameSeedGivesTheSameCountsOnAnyNumberOfThreads) {
  SimulationSettings settings;
  settings.horizon = 500;
  settings.paths = 50'000;
  const SimulationResult one = Simulate(AmountWalk(55, 10, 10, 100), settings, 1);
  const SimulationResult seven = Simulate(AmountWalk(55, 10, 10, 100), settings, 7);
  EXPECT_EQ(one.ruined, seven.ruined);
  EXPECT_EQ(one.steps, seven.steps);
  settings.seed = 1;
  EXPECT_NE(Simulate(AmountWalk(55, 10, 10, 100), settings).steps, one.steps);
}

struct EverCase {
  const char* name;
  RuinWalk walk;
};

// Ruin ever by simulation agrees with the bracket: the estimate's 99.9 ％
// interval meets [Lower, Upper].
TEST(SimulateRuin, RuinEverAgreesWithTheBracket) {
  const EverCase cases[] = {
      {"default fixed amount, smaller capital", AmountWalk(60, 10, 10, 50)},
      {"fifty-five percent", AmountWalk(55, 10, 10, 100)},
      {"double gains", AmountWalk(40, 20, 10, 30)},
      {"uneven steps", AmountWalk(52, 13, 10, 25)},
      {"default fixed ratio", RatioWalk(40, 2, 5, 300, 50)},
      {"large bet rate", RatioWalk(60, 1, 20, 200, 50)},
  };
  constexpr double kZ999 = 3.2905267314919255;
  for (const EverCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationSettings settings;
    settings.paths = 200'000;
    const SimulationResult r = Simulate(c.walk, settings);
    EXPECT_EQ(r.cut, 0u);
    const Estimate e = WilsonInterval(r.ruined, r.paths, kZ999);
    FloatingPointModeGuard mode;
    const RuinBounds b = WalkBracket(c.walk);
    EXPECT_LE(100 * e.lower, static_cast<double>(b.Upper));
    EXPECT_GE(100 * e.upper, static_cast<double>(b.Lower));
  }
}

TEST(SimulateRuin, WithinAHorizonRuinIsNoMoreLikelyThanEver) {
  SimulationSettings settings;
  settings.paths = 100'000;
  const RuinWalk walk = AmountWalk(55, 10, 10, 50);
  settings.horizon = 10;
  const SimulationResult short_run = Simulate(walk, settings);
  settings.horizon = 4;   // four bets cannot lose five losses' worth
  EXPECT_EQ(Simulate(walk, settings).ruined, 0u);
  settings.horizon.reset();
  const SimulationResult ever = Simulate(walk, settings);
  EXPECT_LT(short_run.ruined, ever.ruined);
  EXPECT_GT(short_run.ruined, 0u);
}

// Near break-even a path takes long to get safe: the budget cuts it, and
// the interval widens to every cut path.
TEST(SimulateRuin, TheBudgetCutsPathsAndWidensTheInterval) {
  SimulationSettings settings;
  settings.paths = 20'000;
  settings.step_budget = 200;
  const SimulationResult r = Simulate(AmountWalk(50.5L, 10, 10, 200), settings);
  EXPECT_GT(r.cut, 0u);
  const Estimate widened = WilsonInterval(r.ruined + r.cut, r.paths, 1.959963984540054);
  EXPECT_EQ(r.ruin.upper, widened.upper);
  EXPECT_LT(r.ruin.value, static_cast<double>(r.ruined + r.cut) / static_cast<double>(r.paths));
}

// Ruin that lands exactly on the line counts: 80 ％ to win 3 against 10,
// from 20, is ruined by two losses before any win, and after one win by
// a fall to exactly −23. The exact value within 300 bets is 51.267 ％;
// positions summed in binary steps missed the ties and gave 50.938 ％.
TEST(SimulateRuin, RuinOnTheLineIsDecidedExactly) {
  const FixedAmountEntries entries{80, 3, 10, 20};
  RuinWalk walk{};
  {
    FloatingPointModeGuard mode;
    walk = std::get<RuinWalk>(FixedAmountWalk(entries));
  }
  SimulationSettings settings;
  settings.horizon = 300;
  settings.paths = 400'000;
  ThreadExecutor executor(4);
  const SimulationResult r = SimulateRuin(walk, RuinLine::OfFixedAmount(entries), settings, executor);
  constexpr double kZ999 = 3.2905267314919255;
  const Estimate e = WilsonInterval(r.ruined, r.paths, kZ999);
  EXPECT_LE(e.lower, 0.51267);
  EXPECT_GE(e.upper, 0.51267);
}

// A horizon beyond any run ends at the budget, as ruin ever does.
TEST(SimulateRuin, TheBudgetBoundsEveryHorizon) {
  SimulationSettings settings;
  settings.horizon = 1'000'000'000'000'000'000u;
  settings.paths = 3;
  settings.step_budget = 10;
  const SimulationResult r = Simulate(AmountWalk(60, 10, 10, 200), settings);
  EXPECT_EQ(r.steps, 30u);
  EXPECT_EQ(r.cut, 3u);
  EXPECT_EQ(r.ruin.upper, 1.0);
}

// The line's exact test against a table of ties and near ties, the kind
// that sums of binary steps get wrong.
TEST(RuinLine, DecidesTiesOnTheExactValues) {
  struct Row {
    Extended step, rise, depth;
    std::uint64_t wins, losses;
    bool ruined;
  };
  const Row rows[] = {
      {10, 3, 20, 0, 2, true},            // 20 ≥ 20
      {10, 3, 20, 1, 2, false},           // 20 < 23
      {10, 3, 20, 10, 5, true},           // 50 ≥ 50
      {0.1L, 0.3L, 0.2L, 0, 2, true},     // the extended 0.2 is exactly twice the extended 0.1: a tie
      {0.1L, 0.3L, 0.3L, 0, 3, false},    // 3·0.1 lies below the extended 0.3, but rounds to it
      {1, 1e-4931L, 1e4931L, 1, 1, false},
      {1e-4931L, 1e-4931L, 1e-4931L, 3, 4, true},
      {1e-4931L, 1e-4931L, 1e-4931L, 4, 4, false},
      {1, 0.5L, 0, 2, 1, true},           // a depth of 0: 1 ≥ 1
      {1, 0x1.0000000000000002p0L, 0, 1, 1, false},  // one unit of the last place
  };
  for (const Row& row : rows) {
    const RuinLine line(row.step, row.rise, row.depth);
    EXPECT_EQ(line.Ruined(row.wins, row.losses), row.ruined)
        << static_cast<double>(row.step) << " " << static_cast<double>(row.rise) << " "
        << static_cast<double>(row.depth) << " " << row.wins << " " << row.losses;
  }
}

}  // namespace
}  // namespace tovek::planning
