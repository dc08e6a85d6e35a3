// SPDX-License-Identifier: MIT
// Simulated paths split into fixed blocks, each with its own generator
// seeded from the seed and the block's number, so that a seed gives the
// same paths, and the same sums, on any number of threads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "numeric/stop_signal.h"
#include "ruin/floating_point_mode.h"

namespace tovek::numeric {

// Paths in a block: enough to outweigh starting a block, few enough that
// the blocks spread over the threads.
inline constexpr std::uint64_t kPathsPerBlock = 4096;

// The generator of the draws numbered `number` under `seed`: a block of
// paths, or one resampling.
inline std::mt19937_64 SeededGenerator(std::uint64_t seed, std::uint64_t number) {
  std::seed_seq seeds{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                      static_cast<std::uint32_t>(number), static_cast<std::uint32_t>(number >> 32)};
  return std::mt19937_64(seeds);
}

// One block: its number, its first path, its count of paths, its
// generator, and the look at the executor's stop signal that its loops
// make as they go.
struct PathBlock {
  std::uint64_t number;
  std::uint64_t first;
  std::uint64_t paths;
  std::mt19937_64 generator;
  StopPoll poll;
};

// The executor's stop signal, if it has one.
template <typename Executor>
const StopSignal* StopSignalOf(const Executor& executor) {
  if constexpr (requires { executor.Stop(); }) {
    return executor.Stop();
  } else {
    return nullptr;
  }
}

// Runs `paths` paths in blocks on the executor (anything with
// ForEach(count, block)) and gives each block's Count in the blocks'
// order, for the caller to sum in that order. Each block runs in the
// calculation's mode on whichever thread takes it; the caller must be in
// that mode already. A stopped executor ends it by Stopped.
template <typename Count, typename Executor, typename Run>
std::vector<Count> RunInBlocks(std::uint64_t paths, std::uint64_t seed, Executor& executor, Run run) {
  TOVEK_ASSERT_CALCULATION_MODE();
  std::vector<Count> counts((paths + kPathsPerBlock - 1) / kPathsPerBlock);
  const StopSignal* signal = StopSignalOf(executor);
  executor.ForEach(counts.size(), [&](std::size_t b) {
    FloatingPointModeGuard mode;
    const std::uint64_t first = b * kPathsPerBlock;
    PathBlock block{b, first, std::min(kPathsPerBlock, paths - first), SeededGenerator(seed, b), StopPoll(signal)};
    counts[b] = run(block);
  });
  return counts;
}

}  // namespace tovek::numeric
