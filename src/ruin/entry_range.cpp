// SPDX-License-Identifier: MIT
#include "ruin/entry_range.h"

#include <cmath>

namespace tovek {

// Each bound is written as a condition the value must meet, so NaN fails them all; whole-number
// ranges defer to WholeCount.
bool InEntryRange(EntryRange range, Extended value, Extended capital) {
  switch (range) {
    case EntryRange::Percent: return value > 0 && value < 100;
    case EntryRange::StakePercent: return value > 0 && value <= 100;
    case EntryRange::Amount:
    case EntryRange::Capital: return value > 0;
    case EntryRange::Threshold: return value > 0 && value <= capital;
    case EntryRange::Count:
    case EntryRange::HorizonOrEver: return WholeCount(value).has_value();
    case EntryRange::HistoryFile: break;
  }
  return false;
}

std::optional<std::uint64_t> WholeCount(Extended value) {
  // The cap comes before the cast, keeping it within 64 bits: 1e18 passes, 2.5 fails on floor.
  if (!(value >= 1 && value <= 1e18L && std::floor(value) == value)) return std::nullopt;
  return static_cast<std::uint64_t>(value);
}

}  // namespace tovek
