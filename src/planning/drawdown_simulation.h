// SPDX-License-Identifier: MIT
// A drawdown from the running peak within a number of bets, by Monte Carlo:
// the independent check of the exact program, and its alternative.
#pragma once

#include <cstdint>

#include "planning/drawdown_exact.h"
#include "planning/drawdown_walk.h"
#include "planning/executor.h"
#include "planning/largest_drawdown.h"
#include "planning/ruin_within.h"

namespace tovek::planning {

struct DrawdownSimulationSettings {
  std::uint64_t horizon = 1000;
  std::uint64_t paths = 1'000'000;
  std::uint64_t seed = 20261222;
};

// The most paths: each keeps its largest drawdown for the percentiles.
inline constexpr std::uint64_t kMostDrawdownPaths = 10'000'000;

struct DrawdownSimulation {
  std::uint64_t paths;
  std::uint64_t reached;       // paths with the drawdown within the horizon
  std::uint64_t ruined_first;  // paths ruined before it
  std::uint64_t steps;         // bets simulated, over all paths
  Estimate chance;             // reached / paths, with its 95 ％ Wilson interval
  // The sample's quantiles of the largest drawdown, each with the order
  // statistics of its 95 ％ interval, in 万円 or ％ of the peak.
  double median, median_lower, median_upper;
  double p95, p95_lower, p95_upper;
};

// Every path runs the horizon or to its ruin, decided exactly as the exact
// program decides them; blocks of paths with their own seeds, as within's
// simulation, so a seed gives the same answer on any number of threads.
DrawdownSimulation SimulateDrawdown(const DrawdownWalk& walk, const DrawdownDepth& depth,
                                    const DrawdownSimulationSettings& settings, Executor& executor);

}  // namespace tovek::planning
