// SPDX-License-Identifier: MIT
// The coin flips of one block of simulated paths: the block's own
// generator, seeded from the seed and the block's number, so that a seed
// gives the same paths whatever the number of threads.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "ruin/extended.h"

namespace tovek::planning {

class BetCoins {
 public:
  // A bet is won when 32 random bits give less than p·2^32, rounded to
  // the nearest whole number: each 64-bit draw serves two bets, and p
  // stands to within 2^-32.
  BetCoins(std::uint64_t seed, std::uint64_t block, Extended p)
      : win_below_(static_cast<std::uint32_t>(std::min(std::nearbyint(std::ldexp(p, 32)), 4294967295.0L))) {
    std::seed_seq seeds{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                        static_cast<std::uint32_t>(block), static_cast<std::uint32_t>(block >> 32)};
    generator_.seed(seeds);
  }

  // Each path starts on a fresh draw.
  void StartPath() { high_half_ = false; }

  bool Won() {
    // The low half first, then the high half.
    bits_ = high_half_ ? bits_ >> 32 : generator_();
    high_half_ = !high_half_;
    return static_cast<std::uint32_t>(bits_) < win_below_;
  }

 private:
  std::mt19937_64 generator_;
  std::uint32_t win_below_;
  std::uint64_t bits_ = 0;
  bool high_half_ = false;
};

}  // namespace tovek::planning
