// SPDX-License-Identifier: MIT
// Resampled paths of a history against what is known of them: the walk of
// ±1 by an exact program of its own, the fan of a walk that cannot be
// ruined by the normal law, and the same paths on any number of threads.
#include "history/history_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "support/thread_executor.h"

namespace tovek::history {
namespace {

// The walk of +1 at p and −1, from `start`, over `horizon` bets, exactly:
// the chance of ruin (0 reached) and of a fall of `depth` from the peak,
// no fall counted below ruin.
struct WalkChances {
  double ruin = 0, drawdown = 0;
};
WalkChances ExactWalk(double p, int start, int horizon, int depth) {
  std::map<std::pair<int, int>, double> live{{{start, start}, 1.0}};  // (capital, peak)
  WalkChances out;
  std::map<std::pair<int, int>, double> reached{};  // paths that reached the depth, still live
  for (int bet = 0; bet < horizon; ++bet) {
    std::map<std::pair<int, int>, double> next, next_reached;
    const auto step = [&](auto& into, bool already, int capital, int peak, double mass) {
      const int top = std::max(peak, capital);
      const bool deep = already || std::min(top - capital, top) >= depth;
      if (capital <= 0) {
        out.ruin += mass;
        if (deep && !already) out.drawdown += mass;
        return;
      }
      if (deep && !already) {
        out.drawdown += mass;
        next_reached[{capital, top}] += mass;
        return;
      }
      into[{capital, top}] += mass;
    };
    for (const auto& [state, mass] : live) {
      step(next, false, state.first + 1, state.second, mass * p);
      step(next, false, state.first - 1, state.second, mass * (1 - p));
    }
    for (const auto& [state, mass] : reached) {
      step(next_reached, true, state.first + 1, state.second, mass * p);
      step(next_reached, true, state.first - 1, state.second, mass * (1 - p));
    }
    live = std::move(next);
    reached = std::move(next_reached);
  }
  return out;
}

// Within 3.3 standard deviations: 99.9 ％ of the time.
void ExpectNear(const planning::Estimate& simulated, double exact, std::uint64_t paths) {
  const double sd = std::sqrt(exact * (1 - exact) / static_cast<double>(paths));
  EXPECT_NEAR(simulated.value, exact, 3.3 * sd + 1e-12);
  EXPECT_LE(simulated.lower, simulated.value);
  EXPECT_GE(simulated.upper, simulated.value);
}

TEST(HistoryPaths, TheWalkOfOneUpOrDownAsAnExactProgramHasIt) {
  // 11 wins and 9 losses of 1: a draw wins with p = 0.55.
  const GroupedResults r = FromGroups({-1, 1}, {9, 11});
  planning::SerialExecutor serial;
  const PathSettings settings{60, 200'000, 11, 50};
  const HistoryPaths paths = SimulateHistoryPaths(r, 5, settings, serial);
  const WalkChances exact = ExactWalk(0.55, 5, 60, 3);
  ExpectNear(paths.ruin, exact.ruin, settings.paths);
  ExpectNear(DrawdownChance(paths, 3), exact.drawdown, settings.paths);
  EXPECT_EQ(paths.fan.size(), 51u);
  EXPECT_EQ(paths.fan.back().bets, 60u);
  // Every path ruined stopped at 0, so the 5th percentile of the capital
  // is 0 where more than 5 ％ are ruined.
  ASSERT_GT(exact.ruin, 0.05);
  EXPECT_EQ(paths.fan.back().capital[0].value, 0);
}

// A loss larger than the capital left overshoots 0, but a ruined trader
// stops there: no percentile of the fan lies below 0, and each point counts
// the paths ruined by then, all of them by the horizon.
TEST(HistoryPaths, RuinedPathsStandAtZeroAndAreCounted) {
  const GroupedResults r = GroupResults({0.1L, -0.3L, -0.3L, 0.2L, 0.5L});
  planning::SerialExecutor serial;
  const PathSettings settings{40, 20'000, 3, 8};
  const HistoryPaths paths = SimulateHistoryPaths(r, 0.4L, settings, serial);
  ASSERT_GT(paths.ruined, paths.paths / 10);
  std::uint64_t before = 0;
  for (const FanPoint& point : paths.fan) {
    SCOPED_TRACE(point.bets);
    for (const SampleQuantile& q : point.capital) {
      EXPECT_GE(q.lower, 0);
      EXPECT_GE(q.value, 0);
    }
    EXPECT_GE(point.ruined, before);
    before = point.ruined;
  }
  EXPECT_EQ(paths.fan.front().ruined, 0u);
  EXPECT_EQ(paths.fan.back().ruined, paths.ruined);
  EXPECT_EQ(paths.fan.back().capital[0].value, 0);
}

// From a capital no path can lose within the horizon, the capital after H
// bets is the start plus a sum of H draws: nearly normal.
TEST(HistoryPaths, TheFanOfAWalkThatCannotBeRuinedIsNormal) {
  const std::vector<Extended> list{3, 1, -2, -2, 4, -1, 0.5L, -3, 2, 1.5L, -1, 2.5L};
  const GroupedResults r = GroupResults(list);
  double mean = 0, square = 0;
  for (const Extended x : list) mean += static_cast<double>(x) / 12;
  for (const Extended x : list) square += std::pow(static_cast<double>(x) - mean, 2) / 12;
  planning::SerialExecutor serial;
  const HistoryPaths paths = SimulateHistoryPaths(r, 1000, {200, 50'000, 3, 50}, serial);
  EXPECT_EQ(paths.ruined, 0u);
  EXPECT_LT(paths.ruin.upper, 1e-4);
  const FanPoint& end = paths.fan.back();
  const double sd = std::sqrt(200 * square);
  const double z[] = {-1.6449, -0.6745, 0, 0.6745, 1.6449};
  for (std::size_t q = 0; q < kFanLevels.size(); ++q) {
    SCOPED_TRACE(kFanLevels[q]);
    EXPECT_NEAR(end.capital[q].value, 1000 + 200 * mean + z[q] * sd, 0.05 * sd);
    EXPECT_LE(end.capital[q].lower, end.capital[q].value);
    EXPECT_GE(end.capital[q].upper, end.capital[q].value);
  }
  // Halfway the spread is √2 times smaller.
  const FanPoint& half = paths.fan[25];
  EXPECT_EQ(half.bets, 100u);
  EXPECT_NEAR((half.capital[4].value - half.capital[0].value) / (end.capital[4].value - end.capital[0].value),
              1 / std::sqrt(2.0), 0.05);
  EXPECT_EQ(paths.fan.front().capital[2].value, 1000);
}

TEST(HistoryPaths, TheSeedFixesThePathsOnAnyNumberOfThreads) {
  const GroupedResults r = GroupResults({2, -1, 3, -2, 1, -1});
  planning::SerialExecutor serial;
  test_support::ThreadExecutor threads(4);
  const PathSettings settings{300, 10'000, 5, 50};
  const HistoryPaths a = SimulateHistoryPaths(r, 4, settings, serial);
  const HistoryPaths b = SimulateHistoryPaths(r, 4, settings, threads);
  EXPECT_EQ(a.ruined, b.ruined);
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_EQ(a.sorted_drawdowns, b.sorted_drawdowns);
  EXPECT_EQ(a.fan.back().capital[2].value, b.fan.back().capital[2].value);
}

// Ruin alone ends a path once it stands safe: over a horizon of 10^5 bets
// the paths of a walk with an edge take a few hundred bets each, and the
// chance agrees with the exact program's, which ends at the same bets. A
// walk with no edge has no safe height: its paths run to the horizon.
TEST(HistoryRuinPaths, EndWhereRuinCannotCountAndAgreeWithTheExactProgram) {
  planning::SerialExecutor serial;
  test_support::ThreadExecutor threads(4);
  const GroupedResults edge = FromGroups({-1, 1}, {9, 11});
  for (const int horizon : {60, 100'000}) {
    SCOPED_TRACE(horizon);
    const PathSettings settings{static_cast<std::uint64_t>(horizon), 50'000, 11, 1};
    const HistoryRuinPaths ruin = SimulateHistoryRuin(edge, SolveRuinExponent(edge), 5, settings, threads);
    // Within 10^5 bets the walk has all but a negligible part of its ruin
    // ever, (q/p)^5.
    const double exact = horizon < 1000 ? ExactWalk(0.55, 5, horizon, 3).ruin : std::pow(9.0 / 11, 5);
    ExpectNear(ruin.ruin, exact, settings.paths);
    EXPECT_GE(ruin.ruin.upper, ruin.ruin.value + 1e-12);
    if (horizon > 1000) {
      // The safe height, ln(10^12)/ln(11/9) ≈ 138, climbed at 0.1 a bet.
      EXPECT_EQ(ruin.paths, ruin.ruined + ruin.safe);
      EXPECT_LT(ruin.steps, 2000 * ruin.paths);
    }
    // The same paths, in blocks, on any number of threads.
    const HistoryRuinPaths again = SimulateHistoryRuin(edge, SolveRuinExponent(edge), 5, settings, serial);
    EXPECT_EQ(again.ruined, ruin.ruined);
    EXPECT_EQ(again.steps, ruin.steps);
  }
  const GroupedResults even = FromGroups({-1, 1}, {10, 10});
  const HistoryRuinPaths fair = SimulateHistoryRuin(even, SolveRuinExponent(even), 5, {200, 20'000, 3, 1}, threads);
  EXPECT_EQ(fair.safe, 0u);
  ExpectNear(fair.ruin, ExactWalk(0.5, 5, 200, 3).ruin, 20'000);
}

TEST(FanBets, SpreadEvenlyToTheHorizon) {
  EXPECT_EQ(FanBets(3, 50), (std::vector<std::uint64_t>{0, 1, 2, 3}));
  const std::vector<std::uint64_t> many = FanBets(1000, 50);
  EXPECT_EQ(many.size(), 51u);
  EXPECT_EQ(many[1], 20u);
  EXPECT_EQ(many.back(), 1000u);
  const std::vector<std::uint64_t> odd = FanBets(101, 50);
  EXPECT_EQ(odd[1], 3u);  // ⌈101/50⌉
  EXPECT_EQ(odd.back(), 101u);
  EXPECT_EQ(FanBets(UINT64_MAX, 50).back(), UINT64_MAX);
  EXPECT_EQ(FanBets(1000, 1), (std::vector<std::uint64_t>{0, 1000}));
}

TEST(QuantileOfSorted, RanksAndTheirInterval) {
  std::vector<double> values;
  for (int i = 1; i <= 100; ++i) values.push_back(i);
  const SampleQuantile median = QuantileOfSorted(values, 0.5);
  EXPECT_EQ(median.value, 50);
  EXPECT_EQ(median.lower, 40);  // 50 − 1.96·5 = 40.2, rounded down
  EXPECT_EQ(median.upper, 60);
  const SampleQuantile top = QuantileOfSorted(values, 0.95);
  EXPECT_EQ(top.value, 95);
  EXPECT_EQ(top.upper, 100);
  EXPECT_EQ(QuantileOfSorted({7}, 0.05).value, 7);
}

}  // namespace
}  // namespace tovek::history
