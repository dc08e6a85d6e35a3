// SPDX-License-Identifier: MIT
#include "numeric/block_splitter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <cstdint>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "ruin/floating_point_mode.h"
#include "support/floating_point_state.h"

namespace tovek::numeric {
namespace {

// Upward rounding, 53-bit precision: a thread the calculation must not trust.
constexpr std::uint16_t kHostileControlWord = 0x0A7F;

// Blocks taken in turn by threads of its own, each thread in a hostile
// mode, which it checks it still has after every block.
class HostileThreads {
 public:
  explicit HostileThreads(unsigned threads) : threads_(threads) {}
  void ForEach(std::size_t count, const std::function<void(std::size_t)>& block) {
    std::atomic<std::size_t> next{0};
    std::vector<std::jthread> threads;
    for (unsigned t = 0; t < threads_; ++t) {
      threads.emplace_back([&] {
        std::fesetround(FE_UPWARD);
        test_support::SetX87ControlWord(kHostileControlWord);
        for (std::size_t i = next++; i < count; i = next++) {
          block(i);
          if (test_support::X87ControlWord() != kHostileControlWord || std::fegetround() != FE_UPWARD) {
            ++mode_kept_broken_;
          }
        }
      });
    }
  }
  int mode_kept_broken() const { return mode_kept_broken_; }

 private:
  unsigned threads_;
  std::atomic<int> mode_kept_broken_{0};
};

struct Serial {
  void ForEach(std::size_t count, const std::function<void(std::size_t)>& block) {
    for (std::size_t i = 0; i < count; ++i) block(i);
  }
};

struct Seen {
  std::uint64_t number = 0, first = 0, paths = 0, draws = 0;
  bool in_mode = false;
  bool operator==(const Seen&) const = default;
};

// Each block's place and a sum of its generator's draws, one per path.
template <typename Executor>
std::vector<Seen> RunBlocks(std::uint64_t paths, std::uint64_t seed, Executor& executor) {
  return RunInBlocks<Seen>(paths, seed, executor, [](PathBlock& block) {
    Seen seen{block.number, block.first, block.paths, 0, InCalculationFloatingPointMode()};
    for (std::uint64_t p = 0; p < block.paths; ++p) seen.draws ^= block.generator() + p;
    return seen;
  });
}

TEST(BlockSplitter, GivesTheSameBlocksOnOneThreadAndOnMany) {
  const std::uint64_t paths = 3 * kPathsPerBlock + 17;
  Serial serial;
  const std::vector<Seen> one = RunBlocks(paths, 20261222, serial);
  ASSERT_EQ(one.size(), 4u);
  for (std::uint64_t b = 0; b < one.size(); ++b) {
    EXPECT_EQ(one[b].number, b);
    EXPECT_EQ(one[b].first, b * kPathsPerBlock);
    EXPECT_EQ(one[b].paths, b < 3 ? kPathsPerBlock : 17u);
    EXPECT_TRUE(one[b].in_mode);
  }
  for (const unsigned threads : {2u, 3u, 8u}) {
    HostileThreads many(threads);
    EXPECT_EQ(RunBlocks(paths, 20261222, many), one) << threads << " threads";
    EXPECT_EQ(many.mode_kept_broken(), 0) << "the block left its thread's mode changed";
  }
  EXPECT_NE(RunBlocks(paths, 20261223, serial), one);  // the seed matters
  EXPECT_TRUE(RunBlocks(0, 1, serial).empty());
  EXPECT_EQ(RunBlocks(kPathsPerBlock, 1, serial).size(), 1u);
}

TEST(BlockSplitter, SeedsFromBothHalvesOfTheSeedAndTheNumber) {
  // The streams every simulated answer was drawn from: the seed's and the
  // number's low and high 32 bits, in that order.
  const std::uint64_t seed = 0x0123456789ABCDEFu, number = 0xFEDCBA9876543210u;
  std::seed_seq seeds{0x89ABCDEFu, 0x01234567u, 0x76543210u, 0xFEDCBA98u};
  std::mt19937_64 expected(seeds);
  std::mt19937_64 got = SeededGenerator(seed, number);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(got(), expected());
  EXPECT_NE(SeededGenerator(1ull << 32, 0)(), SeededGenerator(0, 0)());
  EXPECT_NE(SeededGenerator(0, 1ull << 32)(), SeededGenerator(0, 0)());
}

TEST(BlockSplitterDeathTest, RefusesACallerOutsideTheCalculationsMode) {
#ifdef TOVEK_CHECK_CALCULATION_MODE
  Serial serial;
  EXPECT_DEATH(
      {
        std::fesetround(FE_UPWARD);
        RunBlocks(10, 1, serial);
      },
      "calculation's floating-point mode");
#else
  GTEST_SKIP() << "this build compiles the check of the mode out";
#endif
}

}  // namespace
}  // namespace tovek::numeric
