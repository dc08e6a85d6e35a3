// SPDX-License-Identifier: MIT
// The coin flips of one block of simulated paths, from the block's own
// generator.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

#include "ruin/extended.h"

namespace tovek::planning {

class BetCoins {
 public:
  // A bet is won when 32 random bits give less than p·2^32, rounded to
  // the nearest whole number: each 64-bit draw serves two bets, and p
  // stands to within 2^-32.
  BetCoins(std::mt19937_64 generator, Extended p)
      : generator_(std::move(generator)),
        win_below_(static_cast<std::uint32_t>(std::min(std::nearbyint(std::ldexp(p, 32)), 4294967295.0L))) {}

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
