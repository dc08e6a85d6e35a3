// SPDX-License-Identifier: MIT
// Paths of a trade history, by resampling it: each bet draws one of the
// recorded results at random, from the capital, until ruin (the capital at
// or below 0) or the horizon. What traders look at: the chance of ruin
// within the horizon, the percentiles of the capital as the bets go on (the
// fan), and the largest drawdown from the running peak.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "history/ruin_exponent.h"
#include "numeric/sample_quantile.h"
#include "planning/executor.h"
#include "planning/ruin_within.h"
#include "ruin/extended.h"

namespace tovek::history {

struct PathSettings {
  std::uint64_t horizon = 1000;
  std::uint64_t paths = 100'000;
  std::uint64_t seed = 20261222;
  std::uint64_t fan_points = 50;  // at most; 1 keeps the horizon's alone
};

// The most paths: each keeps its capital at every point of the fan.
inline constexpr std::uint64_t kMostHistoryPaths = 1'000'000;
using numeric::SampleQuantile;

// The fan's percentiles: 5, 25, 50, 75 and 95.
inline constexpr std::array<double, 5> kFanLevels{0.05, 0.25, 0.5, 0.75, 0.95};

struct FanPoint {
  std::uint64_t bets;
  std::array<SampleQuantile, kFanLevels.size()> capital;  // 万円, a ruined path's as 0
  std::uint64_t ruined;  // paths ruined by then
};

struct HistoryPaths {
  std::uint64_t paths;
  std::uint64_t ruined;  // within the horizon
  std::uint64_t steps;   // bets drawn, over all paths
  planning::Estimate ruin;
  // The capital at 0 bets, then at up to `fan_points` bets spread to the
  // horizon, the last at the horizon. A ruined path stops there, at 0: a
  // ruined trader has nothing left to lose.
  std::vector<FanPoint> fan;
  // The largest fall below the running peak within the horizon, no fall
  // counted below ruin: min(peak − capital, peak), in 万円, and its sample.
  std::array<SampleQuantile, kFanLevels.size()> largest_drawdown;
  std::vector<double> sorted_drawdowns;
};

// For a history with results and a positive capital. The paths fall into
// fixed blocks, each drawing from its own generator, seeded from the seed
// and the block's number, so a seed gives the same paths on any number of
// threads.
HistoryPaths SimulateHistoryPaths(const GroupedResults& results, Extended capital, const PathSettings& settings,
                                  planning::Executor& executor);

// Ruin within the horizon alone, by resampling the same paths as
// SimulateHistoryPaths. A path also ends once its capital S stands so high
// that exp(−θ⁻·S), its chance of ruin ever, is below 10^-12, as the pages'
// simulation ends its paths: a walk with an edge then costs the bets to
// climb there, not the horizon. Each such path may still be ruined with
// that chance, so the interval's upper end adds 10^-12. Nothing is kept of
// a path but whether it was ruined.
struct HistoryRuinPaths {
  std::uint64_t paths;
  std::uint64_t ruined;
  std::uint64_t safe;   // ended at the height
  std::uint64_t steps;  // bets drawn, over all paths
  planning::Estimate ruin;
};
HistoryRuinPaths SimulateHistoryRuin(const GroupedResults& results, const RuinExponent& exponent, Extended capital,
                                     const PathSettings& settings, planning::Executor& executor);

// The paths whose largest drawdown is at least `drawdown` (within 10^-12
// of it, as the sums of decimals round), with its 95 ％ Wilson interval.
planning::Estimate DrawdownChance(const HistoryPaths& paths, Extended drawdown);

// The bets at which the fan stands: 0, then ⌈H·k/K⌉ for k = 1 … K, K the
// lesser of H and `points`.
std::vector<std::uint64_t> FanBets(std::uint64_t horizon, std::uint64_t points);

using numeric::QuantileOfSorted;

}  // namespace tovek::history
