// SPDX-License-Identifier: MIT
#include "planning/ruin_within.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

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

// The walk in the form the inner loop wants. Positions are doubles: their
// rounding is some 10^-16 of a step, far below what the paths resolve.
struct PathRule {
  // A bet is won when 32 random bits give less: each draw of the 64-bit
  // generator serves two bets, and p stands to within 2^-32.
  std::uint32_t win_below;
  double up;
  double ruin_at;           // −n
  double safe_at;           // +∞ when there is no such height
  std::uint64_t max_steps;
  bool budget_cuts;         // reaching max_steps cuts a path, rather than ending its horizon
};

PathRule RuleOf(const RuinWalk& walk, const SimulationSettings& settings) {
  PathRule rule{};
  // 0 < p < 1: p·2^32 rounded to the nearest whole number fits 32 bits.
  rule.win_below = static_cast<std::uint32_t>(
      std::min(std::nearbyint(std::ldexp(static_cast<long double>(walk.p), 32)), 4294967295.0L));
  rule.up = static_cast<double>(walk.r);
  rule.ruin_at = -static_cast<double>(walk.n);
  rule.safe_at = std::numeric_limits<double>::infinity();
  if (settings.horizon) {
    rule.max_steps = *settings.horizon;
    rule.budget_cuts = false;
  } else {
    rule.max_steps = settings.step_budget;
    rule.budget_cuts = true;
    FloatingPointModeGuard mode;
    const auto x = static_cast<double>(RuinBase(walk.p, walk.r));
    // x^(s + n) < 10^-12 from s = ln 10^-12 / ln x − n on.
    if (x < 1) rule.safe_at = std::log(kNegligibleRuin) / std::log(x) + rule.ruin_at;
  }
  return rule;
}

// One bet: false when the path ends there, ruined or safe.
inline bool Step(const PathRule& rule, std::uint32_t coin, double& position, BlockCount& count) {
  position += coin < rule.win_below ? rule.up : -1.0;
  if (position <= rule.ruin_at) [[unlikely]] {
    ++count.ruined;
    return false;
  }
  return position < rule.safe_at;
}

BlockCount RunBlock(const PathRule& rule, std::uint64_t seed, std::uint64_t block,
                    std::uint64_t paths) {
  std::seed_seq seeds{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                      static_cast<std::uint32_t>(block), static_cast<std::uint32_t>(block >> 32)};
  std::mt19937_64 generator(seeds);
  BlockCount count;
  for (std::uint64_t path = 0; path < paths; ++path) {
    double position = 0;
    std::uint64_t step = 0;
    bool going = true;
    // Two bets to a draw; only the rare ends of a path branch, the coin
    // itself is a select.
    while (going && step + 2 <= rule.max_steps) {
      const std::uint64_t bits = generator();
      step += 2;
      going = Step(rule, static_cast<std::uint32_t>(bits), position, count);
      if (!going) {
        --step;  // the path ended at the first of the two
        break;
      }
      going = Step(rule, static_cast<std::uint32_t>(bits >> 32), position, count);
    }
    if (going && step < rule.max_steps) {
      ++step;
      going = Step(rule, static_cast<std::uint32_t>(generator()), position, count);
    }
    if (going && rule.budget_cuts) ++count.cut;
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
  return {phat, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

SimulationResult SimulateRuin(const RuinWalk& walk, const SimulationSettings& settings) {
  const PathRule rule = RuleOf(walk, settings);
  const std::uint64_t blocks = (settings.paths + kPathsPerBlock - 1) / kPathsPerBlock;
  std::vector<BlockCount> counts(blocks);
  std::atomic<std::uint64_t> next{0};
  const auto work = [&] {
    for (std::uint64_t b = next++; b < blocks; b = next++) {
      const std::uint64_t paths = std::min(kPathsPerBlock, settings.paths - b * kPathsPerBlock);
      counts[b] = RunBlock(rule, settings.seed, b, paths);
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const auto jobs = static_cast<unsigned>(
      std::min<std::uint64_t>(settings.jobs == 0 ? cores : settings.jobs, blocks));
  {
    std::vector<std::jthread> threads;
    for (unsigned j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
  }

  SimulationResult result{settings.paths, 0, 0, 0, {}};
  for (const BlockCount& c : counts) {
    result.ruined += c.ruined;
    result.cut += c.cut;
    result.steps += c.steps;
  }
  constexpr double kZ95 = 1.959963984540054;
  const Estimate known = WilsonInterval(result.ruined, result.paths, kZ95);
  const Estimate at_most = WilsonInterval(result.ruined + result.cut, result.paths, kZ95);
  result.ruin = {known.value, known.lower, at_most.upper};
  return result;
}

}  // namespace tovek::planning
