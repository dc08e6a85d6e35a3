// SPDX-License-Identifier: MIT
// Trades drawn at random from a history, evenly among its m trades, for
// its resamplings: each resample or block of paths has its own generator,
// seeded from the seed and its number, so that a seed gives the same
// draws on any number of threads. The draws are written out rather than
// left to a standard library's distributions, so that they are the same
// with any library too.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "history/ruin_exponent.h"

namespace tovek::history {

// Where each trade lies among the groups: a table of the group of every
// trade up to kMostTabledTrades of them (16 MiB), else the running counts
// to search.
class TradeGroups {
 public:
  explicit TradeGroups(const GroupedResults& results);
  std::size_t GroupOf(std::uint64_t trade) const;

 private:
  std::vector<std::uint64_t> running_;
  std::vector<std::uint32_t> table_;
};

inline constexpr std::uint64_t kMostTabledTrades = 1 << 22;

class TradeDraws {
 public:
  // Draws from `generator`, seeded for its block or resampling.
  TradeDraws(const TradeGroups& groups, std::uint64_t trades, std::mt19937_64 generator);

  // The group of a trade drawn evenly among the m.
  std::size_t NextGroup() { return groups_.GroupOf(EvenIndex()); }

 private:
  // An index in [0, m) from 64 random bits, without bias: Lemire's
  // multiply and shift, drawing again in the rare case that the product
  // lands in the uneven low part.
  std::uint64_t EvenIndex();

  const TradeGroups& groups_;
  std::uint64_t trades_;
  std::mt19937_64 generator_;
};

}  // namespace tovek::history
