// SPDX-License-Identifier: MIT
#include "planning/drawdown_simulation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "planning/bet_coins.h"
#include "ruin/floating_point_mode.h"

namespace tovek::planning {
namespace {

constexpr double kZ95 = 1.959963984540054;

struct BlockCount {
  std::uint64_t reached = 0, ruined_first = 0, steps = 0;
};

struct PathRule {
  Extended p;
  std::uint64_t horizon;
  Extended step, rise;
  const RuinLine* ruin;
  RuinLine peak;     // Ruined(j, i): i·rise ≥ j·step
  RuinLine reached;  // Ruined(i, j): j·step ≥ i·rise + depth
  RuinLine deep;     // Ruined(b, a): the peak at least the depth above ruin
  Extended depth;    // ruin, below the start
};

BlockCount RunBlock(const PathRule& rule, std::uint64_t seed, std::uint64_t block, std::uint64_t paths,
                    double* largest) {
  BetCoins coins(seed, block, rule.p);
  BlockCount count;
  // A walk that starts at the threshold stops before any bet.
  const std::uint64_t horizon = rule.ruin->Ruined(0, 0) ? 0 : rule.horizon;
  for (std::uint64_t path = 0; path < paths; ++path) {
    std::uint64_t wins = 0, losses = 0, i = 0, j = 0;
    Extended deepest = 0;
    Extended height = rule.depth;  // the peak's height above ruin
    bool deep = rule.deep.Ruined(0, 0), reached = false;
    std::uint64_t step = 0;
    coins.StartPath();
    for (; step < horizon; ++step) {
      if (coins.Won()) {
        ++wins;
        ++i;
        if (rule.peak.Ruined(j, i)) {
          i = j = 0;
          height = static_cast<Extended>(wins) * rule.rise - static_cast<Extended>(losses) * rule.step + rule.depth;
          deep = deep || rule.deep.Ruined(losses, wins);
        }
        continue;
      }
      ++losses;
      ++j;
      const Extended fall = static_cast<Extended>(j) * rule.step - static_cast<Extended>(i) * rule.rise;
      deepest = std::max(deepest, std::min(fall, height));
      if (!reached && deep && rule.reached.Ruined(i, j)) reached = true;
      if (rule.ruin->Ruined(wins, losses)) {
        ++step;
        break;
      }
    }
    if (reached) {
      ++count.reached;
    } else if (rule.ruin->Ruined(wins, losses)) {
      ++count.ruined_first;
    }
    count.steps += step;
    largest[path] = static_cast<double>(deepest);
  }
  return count;
}

// The sample's largest x with at least `level` of the paths at x or
// deeper, and the order statistics of its 95 ％ interval.
void Quantile(const std::vector<double>& sorted, double level, double& value, double& lower, double& upper) {
  const auto n = static_cast<double>(sorted.size());
  const auto index = [&](double count) {
    const double at = std::clamp(n - std::ceil(count), 0.0, n - 1);
    return sorted[static_cast<std::size_t>(at)];
  };
  const double half = kZ95 * std::sqrt(n * level * (1 - level));
  value = index(level * n);
  lower = index(level * n + half);
  upper = index(level * n - half);
}

}  // namespace

DrawdownSimulation SimulateDrawdown(const DrawdownWalk& walk, const DrawdownDepth& depth,
                                    const DrawdownSimulationSettings& settings, Executor& executor) {
  FloatingPointModeGuard mode;
  const DrawdownLines lines = LinesOf(walk, depth);
  const PathRule rule{walk.p,     settings.horizon, walk.step,  walk.rise, &walk.ruin,
                      lines.peak, lines.reached,    lines.deep, walk.depth};
  const std::uint64_t blocks = (settings.paths + kPathsPerBlock - 1) / kPathsPerBlock;
  std::vector<BlockCount> counts(blocks);
  std::vector<double> largest(settings.paths);
  executor.ForEach(blocks, [&](std::size_t b) {
    const std::uint64_t first = b * kPathsPerBlock;
    const std::uint64_t paths = std::min(kPathsPerBlock, settings.paths - first);
    FloatingPointModeGuard block_mode;
    counts[b] = RunBlock(rule, settings.seed, b, paths, largest.data() + first);
  });
  DrawdownSimulation result{};
  result.paths = settings.paths;
  for (const BlockCount& c : counts) {
    result.reached += c.reached;
    result.ruined_first += c.ruined_first;
    result.steps += c.steps;
  }
  result.chance = WilsonInterval(result.reached, result.paths, kZ95);
  for (double& fall : largest) fall = static_cast<double>(DrawdownOfDepth(walk, fall));
  std::sort(largest.begin(), largest.end());
  Quantile(largest, 0.5, result.median, result.median_lower, result.median_upper);
  Quantile(largest, 0.05, result.p95, result.p95_lower, result.p95_upper);
  return result;
}

}  // namespace tovek::planning
