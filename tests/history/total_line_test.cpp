// SPDX-License-Identifier: MIT
// A broker's total line at the foot or in the middle of an export is no
// trade: refused with its line, or skipped and counted apart.
#include "history/total_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "history/trade_history.h"

namespace tovek::history {
namespace {

TEST(TotalLine, OnlyAWholeTotalWordLabelsATotal) {
  const struct {
    std::string_view field;
    bool total;
  } cases[] = {
      {"合計", true},       {" 合計\t", true},   {"\u3000合計\u3000", true}, {"合　計", true},
      {"小計", true},       {"総合計", true},    {"総計", true},             {"計", true},
      {"合計損益", true},   {"損益合計", true},  {"Total", true},            {"TOTAL", true},
      {"Grand Total", true}, {"SUM", true},      {"合計で利確", false},      {"月間合計で最大", false},
      {"計測", false},      {"Totals", false},   {"合計:", false},           {"", false},
      {"\u3000", false},    {"7203", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTotalWord(c.field), c.total) << c.field;
}

TEST(TotalLine, TheFigureFieldItselfLabelsNoTotal) {
  EXPECT_EQ(TotalWordField({"合計", "", "24,500"}, 2), std::optional<std::size_t>(0));
  EXPECT_EQ(TotalWordField({"", "24,500", "合計"}, 1), std::optional<std::size_t>(2));
  EXPECT_EQ(TotalWordField({"合計"}, 0), std::nullopt);
  EXPECT_EQ(TotalWordField({"2026/02/02", "12,500", "合計で利確"}, 1), std::nullopt);
}

struct Read {
  TradeHistory history;
  std::string error;  // empty when read
};

Read ReadText(const std::string& text, const std::string& column, bool skip_bad) {
  HistoryFormat format;
  format.column = column;
  format.skip_bad = skip_bad;
  std::istringstream in(text);
  try {
    return {ReadTradeHistory(in, format), ""};
  } catch (const HistoryError& e) {
    return {{}, e.what()};
  }
}

// Each history with and without --skip-bad: the trades kept, the totals
// skipped and the first one's line, or the refusal of the first total.
TEST(TotalLine, ATotalLineIsRefusedOrSkippedAndCountedApart) {
  const struct {
    std::string name, text, column;
    std::size_t trades;
    std::uint64_t totals, first_total;
    std::string refusal;
  } cases[] = {
      {"at the foot, labelled in the first column", "日付,損益\n1/5,100\n1/6,-50\n合計,50\n", "損益", 2, 1, 4,
       "line 4, column 損益: '50' is on a total line (column 日付 is '合計'), not a trade"},
      {"labelled in the memo after the figure", "損益,備考\n100,\n-50,\n\"50\",総合計\n", "損益", 2, 1, 4,
       "line 4, column 損益: '50' is on a total line (column 備考 is '総合計'), not a trade"},
      {"a subtotal in the middle and a total at the foot",
       "日付,損益\n1/5,100\n1/6,-50\n小計,50\n2/2,30\n合　計,80\n", "損益", 3, 2, 4,
       "line 4, column 損益: '50' is on a total line (column 日付 is '小計'), not a trade"},
      {"a table without a header names the column by number", "合計,\"1,000\"\n1/5,100\n", "2", 1, 1, 1,
       "line 1, column 2: '1,000' is on a total line (column 1 is '合計'), not a trade"},
      {"a memo that merely holds 合計 is a trade", "損益,備考\n100,月間合計で最大\n-50,合計で利確\n", "損益", 2, 0, 0,
       ""},
      {"a table of amounts only", "損益\n100\n-50\n50\n", "損益", 3, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Read refused = ReadText(c.text, c.column, false);
    if (c.refusal.empty()) {
      EXPECT_EQ(refused.error, "");
      EXPECT_EQ(refused.history.results.size(), c.trades);
    } else {
      EXPECT_EQ(refused.error, c.refusal);
    }
    const Read skipped = ReadText(c.text, c.column, true);
    ASSERT_EQ(skipped.error, "");
    EXPECT_EQ(skipped.history.results.size(), c.trades);
    EXPECT_EQ(skipped.history.skipped.totals, c.totals);
    EXPECT_EQ(skipped.history.skipped.count, c.totals);
    EXPECT_EQ(skipped.history.skipped.first_total, c.first_total);
    EXPECT_EQ(skipped.history.skipped.with_digits, 0u);  // a total is no trade lost
  }
}

// A total line whose figure does not read is refused as any such line, and
// a list of one number a line has no labels: both read as before.
TEST(TotalLine, LinesWithoutAFigureReadAsBefore) {
  EXPECT_EQ(ReadText("日付,損益\n1/5,100\n合計,\n", "損益", false).error,
            "line 3, column 損益: '' is not a number");
  const Read skipped = ReadText("日付,損益\n1/5,100\n合計,取消\n", "損益", true);
  EXPECT_EQ(skipped.history.skipped.count, 1u);
  EXPECT_EQ(skipped.history.skipped.totals, 0u);
  EXPECT_EQ(ReadText("日付,損益\n合計,50\n1/6,取消\n", "損益", true).error,
            "no line holds a trade: of the 2 lines read, 1 are total lines and the rest not numbers");
  HistoryFormat list;
  std::istringstream in("100\n-50\n合計\n");
  try {
    ReadTradeHistory(in, list);
    ADD_FAILURE() << "a list's word was read";
  } catch (const HistoryError& e) {
    EXPECT_STREQ(e.what(), "line 3, the figure: '合計' is not a number");
  }
}

}  // namespace
}  // namespace tovek::history
