// SPDX-License-Identifier: MIT
// A trade history as a list of results: one number a line, or a CSV or TSV
// table with a header, as brokers and backtests export them.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "history/decimal_sum.h"
#include "history/history_error.h"
#include "history/text_encoding.h"
#include "history/trade_figure.h"
#include "ruin/extended.h"

namespace tovek::history {

// --where COLUMN=VALUE: only the rows whose field is VALUE are trades.
struct RowFilter {
  std::string column;  // by name or number, as --column
  std::string value;
};

struct HistoryFormat {
  // The column of a table, by its name in the header or its number from 1;
  // nothing takes a table's only column.
  std::optional<std::string> column;
  // The unit the user named: a figure written in another is an error.
  // Nothing: the unit written in the column's cells, else 万円.
  std::optional<TradeUnit> unit;
  // Multiples of the stake, which have no unit: a unit written is an error.
  bool unitless = false;
  // Lines whose field is not a number are skipped and counted, rather than
  // refused.
  bool skip_bad = false;
  std::vector<RowFilter> where;
  TextEncoding encoding = TextEncoding::Detect;
};

// The lines --skip-bad passed over. One whose field holds a digit is most
// likely a trade written in a form not read: the answer says so. A total
// line (see total_line.h) is counted among them, and on its own, never
// among those with digits: its figure is no trade lost.
struct SkippedLines {
  std::uint64_t count = 0;
  std::uint64_t with_digits = 0;
  std::uint64_t first_with_digits = 0;  // its line number; 0 for none
  std::uint64_t totals = 0;
  std::uint64_t first_total = 0;  // its line number; 0 for none
};

struct TradeHistory {
  std::vector<Extended> results;       // 万円, each its decimal correctly rounded
  std::vector<TradeDecimal> decimals;  // the same figures in 万円, exactly
  SkippedLines skipped;
  DecimalSum sum;                      // of the figures as written, exactly
};

// The most results a history holds: 10^7, 320 MB of extended reals and
// their decimals.
inline constexpr std::size_t kMostTrades = 10'000'000;

// The longest line read, and the longest record of a table whose quoted
// field holds line ends, so that no input can hold a line without end.
inline constexpr std::size_t kMostHistoryLineBytes = 1 << 20;

// The most lines read, blank ones too: an endless input ends.
inline constexpr std::uint64_t kMostHistoryLines = 100'000'000;

// Reads the whole history. A first line whose field is a figure begins a
// list (or, with a column by number, a table without a header); otherwise
// the first line is a table's header, or with --column NAME the first line
// that holds NAME, the lines above it passed over. Fields are split at
// tabs if the header has one, else at commas, with RFC 4180 quoting: a
// quoted field may hold a line end. Blank lines are skipped. Figures are
// read by ReadTradeFigure; the decimal point is ".", whatever the region.
// A row of a table whose figure reads but another of whose fields is a
// total word (IsTotalWord) is a total line, refused or with --skip-bad
// skipped: never one more trade.
TradeHistory ReadTradeHistory(std::istream& in, const HistoryFormat& format);

// The unit named 円, 千円, 万円, 百万円 or 億円 as the one every figure
// is in; false for any other name.
bool SetHistoryUnit(std::string_view name, HistoryFormat& format);

}  // namespace tovek::history
