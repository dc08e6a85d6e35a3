// SPDX-License-Identifier: MIT
#include "history/trade_draws.h"

#include <algorithm>
#include <utility>

namespace tovek::history {

// Maps 64 random bits to an even trade index, and that index to its group by table or by binary
// search.
TradeGroups::TradeGroups(const GroupedResults& r) {
  std::uint64_t total = 0;
  for (const std::uint64_t count : r.counts) running_.push_back(total += count);
  if (r.trades > kMostTabledTrades) return;
  table_.reserve(r.trades);
  for (std::uint32_t k = 0; k < r.counts.size(); ++k) table_.insert(table_.end(), r.counts[k], k);
}

std::size_t TradeGroups::GroupOf(std::uint64_t trade) const {
  if (!table_.empty()) return table_[trade];
  // The first running count above the trade is its group: counts 2, 0, 3 run to 2, 2, 5, so trade
  // 2 falls in group 2 and the empty group is passed over.
  return static_cast<std::size_t>(std::upper_bound(running_.begin(), running_.end(), trade) - running_.begin());
}

TradeDraws::TradeDraws(const TradeGroups& groups, std::uint64_t trades, std::mt19937_64 generator)
    : groups_(groups), trades_(trades), generator_(std::move(generator)) {}

std::uint64_t TradeDraws::EvenIndex() {
  __extension__ using Wide = unsigned __int128;
  Wide product = static_cast<Wide>(generator_()) * trades_;
  auto low = static_cast<std::uint64_t>(product);
  if (low < trades_) {
    // The remainder is below m, so a larger low half needs no division. For m = 3 it is 1: only
    // low = 0 is redrawn.
    const std::uint64_t uneven = (0 - trades_) % trades_;  // 2^64 mod m
    while (low < uneven) {
      product = static_cast<Wide>(generator_()) * trades_;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<std::uint64_t>(product >> 64);
}

}  // namespace tovek::history
