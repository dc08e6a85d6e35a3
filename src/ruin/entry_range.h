// SPDX-License-Identifier: MIT
// The ranges an entry of a form may take, one test for each, shared by the
// pages, the planning questions and the histories so that a bound is
// written once. The refusal that goes with an entry out of its range is
// the form's, in its own words.
#pragma once

#include <cstdint>
#include <optional>

#include "ruin/extended.h"

namespace tovek {

enum class EntryRange {
  Percent,        // 0 < x < 100
  StakePercent,   // 0 < x ≤ 100: a stake of the whole capital, which a history of multiples allows
  Amount,         // x > 0
  Capital,        // x > 0
  Threshold,      // 0 < x ≤ the capital: at the capital, ruin from the start
  Count,          // a whole number of at least 1, up to 10^18
  HorizonOrEver,  // the same, or "ever", which is no number
  HistoryFile,    // a file's name: no number at all
};

// Whether `value` lies in `range`; a threshold against `capital`. NaN lies
// in none.
bool InEntryRange(EntryRange range, Extended value, Extended capital = 0);

// The whole number of bets `value` is, or nothing when it is not one in
// the count's range.
std::optional<std::uint64_t> WholeCount(Extended value);

}  // namespace tovek
