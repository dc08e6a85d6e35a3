// SPDX-License-Identifier: MIT
// The probability of ruin within a number of bets, by Monte Carlo on the
// walk both pages reduce to.
#pragma once

#include <cstdint>
#include <optional>

#include "planning/executor.h"
#include "planning/ruin_line.h"
#include "ruin/ruin_walk.h"

namespace tovek::planning {

struct SimulationSettings {
  std::optional<std::uint64_t> horizon;  // bets; nothing for ruin ever
  std::uint64_t paths = 1'000'000;
  std::uint64_t seed = 20261222;
  // The most bets one path may take, whatever the horizon: a path that
  // reaches it undecided is cut.
  std::uint64_t step_budget = 100'000;
};

// A proportion of the paths and its 95 ％ Wilson interval.
struct Estimate {
  double value;
  double lower;
  double upper;
};

struct SimulationResult {
  std::uint64_t paths;
  std::uint64_t ruined;
  std::uint64_t cut;   // paths the step budget ended before ruin, safety or the horizon
  std::uint64_t steps; // bets simulated, over all paths
  // ruined / paths, with its interval widened to (ruined + cut) / paths:
  // a cut path may still be ruined later.
  Estimate ruin;
};

// The Wilson interval of `hits` in `trials` at z (1.96 for 95 ％); exactly
// 0 below no hit and exactly 1 above all hits.
Estimate WilsonInterval(std::uint64_t hits, std::uint64_t trials, double z);

// Paths start at 0; a bet is won with probability p and moves r up, or lost
// and moves 1 down. After a wins and b losses a path is ruined when `line`
// says so, decided exactly on the page's numbers. A path also ends once it
// stands so high that its remaining chance of ruin, at most x to the power
// of its height above −n, is below 10^-12, within a horizon as well as for
// ruin ever. The paths fall into fixed blocks, each with its own generator
// seeded from the seed and the block's number, run on `executor`, so a seed
// gives the same result whatever the number of threads.
SimulationResult SimulateRuin(const RuinWalk& walk, const RuinLine& line,
                              const SimulationSettings& settings, Executor& executor);

}  // namespace tovek::planning
