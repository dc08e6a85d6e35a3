// SPDX-License-Identifier: MIT
#include "planning/drawdown_simulation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "numeric/block_splitter.h"
#include "numeric/normal_z.h"
#include "numeric/sample_quantile.h"
#include "planning/bet_coins.h"
#include "ruin/floating_point_mode.h"

namespace tovek::planning {
namespace {

// Estimates from sampled paths how likely a walk is to fall a given depth below its running peak
// within the horizon, and the quantiles of its largest fall. SimulateDrawdown puts the line tests
// from LinesOf into one PathRule that the blocks read, and RunInBlocks passes each block to
// RunBlock. A block keeps its own tally and writes its paths' falls to its own stretch of a shared
// array, so blocks share no counter. The tallies are then summed, and the falls converted, sorted
// and read for quantiles.
struct BlockCount {
  std::uint64_t reached = 0, ruined_first = 0, steps = 0;
};

// Holds a pointer to the walk's ruin line, so the walk must outlive the run.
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

BlockCount RunBlock(const PathRule& rule, numeric::PathBlock& block, double* largest) {
  BetCoins coins(std::move(block.generator), rule.p);
  const std::uint64_t paths = block.paths;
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
      if (step % numeric::kStopPollUpdates == 0) [[unlikely]] block.poll.Look();
      if (coins.Won()) {
        ++wins;
        ++i;
        // A tie counts as a new peak: with rise 3 and step 2, three losses and two wins bring the
        // walk back level and restart i and j.
        if (rule.peak.Ruined(j, i)) {
          i = j = 0;
          // Recomputed from the total counts, so rounding does not build up from peak to peak.
          height = static_cast<Extended>(wins) * rule.rise - static_cast<Extended>(losses) * rule.step + rule.depth;
          deep = deep || rule.deep.Ruined(losses, wins);
        }
        continue;
      }
      ++losses;
      ++j;
      const Extended fall = static_cast<Extended>(j) * rule.step - static_cast<Extended>(i) * rule.rise;
      // The last loss can overshoot ruin, so the fall stops at the peak's height: with height 5
      // and step 2, a third loss records 5, not 6.
      deepest = std::max(deepest, std::min(fall, height));
      // Tested before ruin, so a loss that brings both counts as reached. The path then goes on,
      // since its largest fall may still grow.
      if (!reached && deep && rule.reached.Ruined(i, j)) reached = true;
      if (rule.ruin->Ruined(wins, losses)) {
        // The break skips the loop's own increment, so the ruining bet is counted here.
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
    block.poll.After(step);
    largest[path] = static_cast<double>(deepest);
  }
  return count;
}

}  // namespace

DrawdownSimulation SimulateDrawdown(const DrawdownWalk& walk, const DrawdownDepth& depth,
                                    const DrawdownSimulationSettings& settings, Executor& executor) {
  FloatingPointModeGuard mode;
  const DrawdownLines lines = LinesOf(walk, depth);
  const PathRule rule{walk.p,     settings.horizon, walk.step,  walk.rise, &walk.ruin,
                      lines.peak, lines.reached,    lines.deep, walk.depth};
  std::vector<double> largest(settings.paths);
  const std::vector<BlockCount> counts = numeric::RunInBlocks<BlockCount>(
      settings.paths, settings.seed, executor,
      [&](numeric::PathBlock& block) { return RunBlock(rule, block, largest.data() + block.first); });
  DrawdownSimulation result{};
  result.paths = settings.paths;
  for (const BlockCount& c : counts) {
    result.reached += c.reached;
    result.ruined_first += c.ruined_first;
    result.steps += c.steps;
  }
  result.chance = WilsonInterval(result.reached, result.paths, numeric::Z95());
  for (double& fall : largest) fall = static_cast<double>(DrawdownOfDepth(walk, fall));
  std::sort(largest.begin(), largest.end());
  const numeric::SampleQuantile median = numeric::QuantileFromTop(largest, 0.5);
  // The share is counted from the largest fall down, so 0.05 gives the 95th percentile.
  const numeric::SampleQuantile p95 = numeric::QuantileFromTop(largest, 0.05);
  result.median = median.value;
  result.median_lower = median.lower;
  result.median_upper = median.upper;
  result.p95 = p95.value;
  result.p95_lower = p95.lower;
  result.p95_upper = p95.upper;
  return result;
}

}  // namespace tovek::planning
