// SPDX-License-Identifier: MIT
#include "planning/ruin_within.h"

#include <gtest/gtest.h>

#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"

namespace tovek::planning {
namespace {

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
  settings.jobs = 1;
  const SimulationResult one = SimulateRuin(AmountWalk(55, 10, 10, 100), settings);
  settings.jobs = 7;
  const SimulationResult seven = SimulateRuin(AmountWalk(55, 10, 10, 100), settings);
  EXPECT_EQ(one.ruined, seven.ruined);
  EXPECT_EQ(one.steps, seven.steps);
  settings.seed = 1;
  EXPECT_NE(SimulateRuin(AmountWalk(55, 10, 10, 100), settings).steps, one.steps);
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
    const SimulationResult r = SimulateRuin(c.walk, settings);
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
  const SimulationResult short_run = SimulateRuin(walk, settings);
  settings.horizon = 4;   // four bets cannot lose five losses' worth
  EXPECT_EQ(SimulateRuin(walk, settings).ruined, 0u);
  settings.horizon.reset();
  const SimulationResult ever = SimulateRuin(walk, settings);
  EXPECT_LT(short_run.ruined, ever.ruined);
  EXPECT_GT(short_run.ruined, 0u);
}

// Near break-even a path takes long to get safe: the budget cuts it, and
// the interval widens to every cut path.
TEST(SimulateRuin, TheBudgetCutsPathsAndWidensTheInterval) {
  SimulationSettings settings;
  settings.paths = 20'000;
  settings.step_budget = 200;
  const SimulationResult r = SimulateRuin(AmountWalk(50.5L, 10, 10, 200), settings);
  EXPECT_GT(r.cut, 0u);
  const Estimate widened = WilsonInterval(r.ruined + r.cut, r.paths, 1.959963984540054);
  EXPECT_EQ(r.ruin.upper, widened.upper);
  EXPECT_LT(r.ruin.value, static_cast<double>(r.ruined + r.cut) / static_cast<double>(r.paths));
}

}  // namespace
}  // namespace tovek::planning
