// SPDX-License-Identifier: MIT
// A trade history as a list of results: one number a line, or a CSV or TSV
// table with a header, as brokers and backtests export them.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "history/decimal_sum.h"
#include "ruin/extended.h"

namespace tovek::history {

struct HistoryFormat {
  // The column of a table, by its name in the header or its number from 1;
  // nothing takes a table's only column.
  std::optional<std::string> column;
  // A figure of the file is figure × multiplier / divisor 万円: 円 is
  // (1, 10000), 百万円 (100, 1). Both are whole, so one division rounds.
  Extended multiplier = 1;
  Extended divisor = 1;
  // Lines whose field is not a number are skipped and counted, rather than
  // refused.
  bool skip_bad = false;
};

struct TradeHistory {
  std::vector<Extended> results;  // 万円
  std::uint64_t skipped = 0;      // lines skipped as not numbers
  DecimalSum sum;                 // of the figures as written, in their unit
};

// A history that cannot be read: where, and why, in the words of the
// answer ("line 4, column 損益: '12x' is not a number").
class HistoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most results a history holds: 10^7, 160 MB of extended reals.
inline constexpr std::size_t kMostTrades = 10'000'000;

// The longest line read, so that no input can hold a line without end.
inline constexpr std::size_t kMostHistoryLineBytes = 1 << 20;

// Reads the whole history. A first line that is not a number is a table's
// header: its fields are split at tabs if it has one, else at commas, with
// RFC 4180 quoting. Blank lines are skipped. A figure may carry ▲ or △ for
// its minus sign, thousands separators ("1,234") and a trailing 円; the
// decimal point is ".", whatever the region.
TradeHistory ReadTradeHistory(std::istream& in, const HistoryFormat& format);

// The unit named 円, 千円, 万円, 百万円 or 億円 as (multiplier, divisor);
// false for any other name.
bool SetHistoryUnit(std::string_view name, HistoryFormat& format);

// One figure of a history in its own unit, or nothing when it is not one.
std::optional<Extended> ParseTradeFigure(std::string_view text);

}  // namespace tovek::history
