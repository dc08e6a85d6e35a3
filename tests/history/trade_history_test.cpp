// SPDX-License-Identifier: MIT
// Reading a trade history: lists and tables, Japanese exports, and the
// errors that name where a history is wrong.
#include "history/trade_history.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tovek::history {
namespace {

TradeHistory Read(const std::string& text, HistoryFormat format = {}) {
  std::istringstream in(text);
  return ReadTradeHistory(in, format);
}

std::string ErrorOf(const std::string& text, HistoryFormat format = {}) {
  try {
    Read(text, format);
  } catch (const HistoryError& e) {
    return e.what();
  }
  return "no error";
}

TEST(TradeFigure, ReadsWhatExportsWrite) {
  const struct {
    const char* text;
    Extended value;
  } table[] = {
      {"12", 12},          {"-3.5", -3.5L},       {"+7", 7},        {"▲1,234", -1234},     {"△20", -20},
      {"1,234,567.25", 1234567.25L}, {" 15円 ", 15}, {"▲1,500円", -1500}, {".5", 0.5L},   {"1e3", 1000},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    const std::optional<Extended> figure = ParseTradeFigure(row.text);
    ASSERT_TRUE(figure.has_value());
    EXPECT_EQ(*figure, row.value);
  }
  for (const char* bad : {"", "abc", "12x", "1,23", "12,3456", ",123", "1,,234", "--3", "▲-3", "inf", "nan",
                          "1.2,345", "円"}) {
    EXPECT_FALSE(ParseTradeFigure(bad).has_value()) << bad;
  }
}

// The sum as written, whatever the binary roundings of its figures: in
// any notation, any unit and any number of digits the reader keeps.
TEST(TradeHistory, SumsTheFiguresAsWritten) {
  const struct {
    const char* text;
    std::optional<int> sign;
  } table[] = {
      {"0.3\n-0.1\n-0.1\n-0.1\n", 0},
      {"3,000円\n▲1,000\n-1000\n△1000\n", 0},
      {"3e-1\n-.1\n-0.10\n-100e-3\n", 0},
      {"0.30000000000000000000000000001\n-0.1\n-0.1\n-0.1\n", 1},
      {"0.3\n-0.1\n-0.1\n-0.1000000000000000000000000000001\n", -1},
      {"1e4000\n1e-4000\n-1e4000\n", 1},
      {"0e-99999\n0\n", 0},
      {"", 0},
      {"1.000000000000000000000000000000000000000000000000000000000001\n", std::nullopt},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Read(row.text).sum.Sign(), row.sign);
  }
  HistoryFormat skipping;
  skipping.skip_bad = true;
  EXPECT_EQ(Read("0.3\nx\n-0.1\n-0.1\n-0.1\n", skipping).sum.Sign(), 0);
}

TEST(TradeHistory, AListOfNumbersSkipsBlankLines) {
  const TradeHistory h = Read("12\n\n-5\r\n  3.25 \n");
  EXPECT_EQ(h.results, (std::vector<Extended>{12, -5, 3.25L}));
  EXPECT_EQ(h.skipped, 0u);
}

// A broker's export as it comes: a byte-order mark, a header, quoted
// thousands separators, ▲ for minus, a blank line and a bad line.
constexpr const char* kExport =
    "\xEF\xBB\xBF" "約定日,銘柄,損益（円）,備考\n"
    "2026/01/05,7203,\"12,500\",\n"
    "2026/01/06,6758,\"▲8,000\",\"損切り, 早め\"\n"
    "\n"
    "2026/01/07,9984,\"3,250円\",\n"
    "2026/01/08,7203,取消,\n";

TEST(TradeHistory, AJapaneseExportByColumnName) {
  HistoryFormat format;
  format.column = "損益（円）";
  ASSERT_TRUE(SetHistoryUnit("円", format));
  EXPECT_EQ(ErrorOf(kExport, format), "line 6, column 損益（円）: '取消' is not a number");
  format.skip_bad = true;
  const TradeHistory h = Read(kExport, format);
  EXPECT_EQ(h.results, (std::vector<Extended>{12500 / 10000.0L, -8000 / 10000.0L, 3250 / 10000.0L}));
  EXPECT_EQ(h.skipped, 1u);
  format.column = "3";  // by number, the same column
  EXPECT_EQ(Read(kExport, format).results.size(), 3u);
}

TEST(TradeHistory, ATableSplitAtTabsByItsOnlyColumn) {
  EXPECT_EQ(Read("profit\n5\n-2\n").results, (std::vector<Extended>{5, -2}));
  HistoryFormat format;
  format.column = "pnl";
  EXPECT_EQ(Read("date\tpnl\n1\t5\n2\t-2,000\n", format).results, (std::vector<Extended>{5, -2000}));
}

TEST(TradeHistory, ErrorsNameTheLineAndWhatIsWrong) {
  const struct {
    const char* text;
    std::optional<std::string> column;
    const char* error;
  } table[] = {
      {"a,b\n1,2\n", std::nullopt, "the table has 2 columns (a, b): choose one with --column"},
      {"a,b\n1,2\n", "c", "the table has no column 'c'"},
      {"a,b\n1,2\n", "3", "the table has no column '3'"},
      {"a,b\n1,2\n3\n", "b", "line 3, there is no column b: the line has 1 fields"},
      {"a,b\n1,\"2\n", "b", "line 2, error parsing data while strict checking enabled"},
      {"12\n1x\n", std::nullopt, "line 2, the figure: '1x' is not a number"},
      {"12\n5\n", "2", "a list of one number a line has no column '2'"},
      {"12\n1e4932\n", std::nullopt, "no error"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    HistoryFormat format;
    format.column = row.column;
    EXPECT_EQ(ErrorOf(row.text, format), row.error);
  }
  HistoryFormat yen;
  ASSERT_TRUE(SetHistoryUnit("億円", yen));
  EXPECT_EQ(ErrorOf("12\n1e4931\n", yen), "line 2, the figure: '1e4931' is out of range");
  EXPECT_FALSE(SetHistoryUnit("ドル", yen));
}

TEST(TradeHistory, NoLineIsLongerThanItsLimit) {
  EXPECT_EQ(ErrorOf(std::string(kMostHistoryLineBytes + 1, '1')), "a line is longer than 1 MiB");
}

}  // namespace
}  // namespace tovek::history
