// SPDX-License-Identifier: MIT
#include "planning/ruin_within.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "numeric/block_splitter.h"
#include "numeric/normal_z.h"
#include "planning/bet_coins.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"

namespace tovek::planning {
namespace {

// Below this, what is left of a path's chance of ruin counts for nothing.
constexpr double kNegligibleRuin = 1e-12;

struct BlockCount {
  std::uint64_t ruined = 0;
  std::uint64_t cut = 0;
  std::uint64_t steps = 0;
};

// The walk in the form the inner loop wants.
struct PathRule {
  Extended p;
  double r;
  double n;
  double safe_height;       // +∞ when there is no such height
  std::uint64_t max_steps;  // the horizon or the budget, whichever is less
  bool budget_cuts;         // reaching max_steps cuts a path, rather than ending its horizon
  const RuinLine* line;
};

PathRule RuleOf(const RuinWalk& walk, const RuinLine& line, const SimulationSettings& settings) {
  FloatingPointModeGuard mode;
  PathRule rule{};
  rule.p = walk.p;
  // The line's own r and n, so that the test below never passes over a
  // state the line may find ruined.
  rule.r = static_cast<double>(line.Rise());
  rule.n = static_cast<double>(line.Depth());
  rule.line = &line;
  rule.safe_height = std::numeric_limits<double>::infinity();
  const std::uint64_t horizon = settings.horizon.value_or(std::numeric_limits<std::uint64_t>::max());
  rule.max_steps = std::min(horizon, settings.step_budget);
  rule.budget_cuts = settings.step_budget < horizon;
  const auto x = static_cast<double>(RuinBase(walk.p, walk.r));
  // x^height < 10^-12 from height = ln 10^-12 / ln x on.
  if (x < 1) rule.safe_height = std::log(kNegligibleRuin) / std::log(x);
  return rule;
}

enum class Standing { Going, Ruined, Safe };

// Where a path stands after `wins` wins and `losses` losses. The height
// a·r − b + n in doubles is within (a·r + b + n)·2^-50 of the exact one;
// only a path that may lie at or below the line asks the exact test. With
// a·r or n beyond 10^30 no count of losses below 2^64 reaches the line.
inline Standing StandingOf(const PathRule& rule, std::uint64_t wins, std::uint64_t losses) {
  const double up = static_cast<double>(wins) * rule.r;
  if (up > 1e30 || rule.n > 1e30) return Standing::Going;
  const double down = static_cast<double>(losses);
  const double height = up - down + rule.n;
  if (height <= (up + down + rule.n) * 0x1p-50) [[unlikely]] {
    if (rule.line->Ruined(wins, losses)) return Standing::Ruined;
  }
  return height >= rule.safe_height ? Standing::Safe : Standing::Going;
}

BlockCount RunBlock(const PathRule& rule, numeric::PathBlock& block) {
  BetCoins coins(std::move(block.generator), rule.p);
  const std::uint64_t paths = block.paths;
  BlockCount count;
  // A walk that starts on its line is ruined before any bet.
  const Standing start = rule.line->Ruined(0, 0) ? Standing::Ruined : Standing::Going;
  for (std::uint64_t path = 0; path < paths; ++path) {
    std::uint64_t wins = 0, losses = 0, step = 0;
    Standing standing = start;
    coins.StartPath();
    while (standing == Standing::Going && step < rule.max_steps) {
      ++step;
      (coins.Won() ? wins : losses) += 1;
      standing = StandingOf(rule, wins, losses);
      if (step % numeric::kStopPollUpdates == 0) [[unlikely]] block.poll.Look();
    }
    block.poll.After(step);
    if (standing == Standing::Ruined) ++count.ruined;
    if (standing == Standing::Going && rule.budget_cuts) ++count.cut;
    count.steps += step;
  }
  return count;
}

}  // namespace

Estimate WilsonInterval(std::uint64_t hits, std::uint64_t trials, double z) {
  const double n = static_cast<double>(trials);
  const double phat = static_cast<double>(hits) / n;
  const double z2 = z * z;
  const double centre = (phat + z2 / (2 * n)) / (1 + z2 / n);
  const double half = z / (1 + z2 / n) * std::sqrt(phat * (1 - phat) / n + z2 / (4 * n * n));
  // The two ends cancel to within rounding where they should be 0 or 1.
  const double lower = hits == 0 ? 0.0 : std::max(0.0, centre - half);
  const double upper = hits == trials ? 1.0 : std::min(1.0, centre + half);
  return {phat, lower, upper};
}

SimulationResult SimulateRuin(const RuinWalk& walk, const RuinLine& line,
                              const SimulationSettings& settings, Executor& executor) {
  FloatingPointModeGuard mode;
  const PathRule rule = RuleOf(walk, line, settings);
  const std::vector<BlockCount> counts = numeric::RunInBlocks<BlockCount>(
      settings.paths, settings.seed, executor, [&](numeric::PathBlock& block) { return RunBlock(rule, block); });

  SimulationResult result{settings.paths, 0, 0, 0, {}};
  for (const BlockCount& c : counts) {
    result.ruined += c.ruined;
    result.cut += c.cut;
    result.steps += c.steps;
  }
  const Estimate known = WilsonInterval(result.ruined, result.paths, numeric::Z95());
  const Estimate at_most = WilsonInterval(result.ruined + result.cut, result.paths, numeric::Z95());
  result.ruin = {known.value, known.lower, at_most.upper};
  return result;
}

}  // namespace tovek::planning
