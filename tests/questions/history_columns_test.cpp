// SPDX-License-Identifier: MIT
// The columns a chooser lists, read from the trade files tovek-calc's own
// tests read: the header found below account lines, the values of each
// column, CP932 decoded, and the reasons of files that give none.
#include "questions/history_columns.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_history_files.h"

namespace tovek::questions {
namespace {

// The joined path is also what an error message quotes, so the missing file's test builds its
// expected text with this same function.
std::string Data(const std::string& name) { return std::string(TOVEK_CLI_DATA) + "/" + name; }

std::vector<std::string> Names(const std::vector<HistoryColumn>& columns) {
  std::vector<std::string> names;
  for (const HistoryColumn& column : columns) names.push_back(column.name);
  return names;
}

// An empty encoding chooses none, and `most` bounds the values listed for each column. An error is
// recorded as a test failure but does not stop the test: the caller gets an empty list, and must
// check the size before it indexes.
std::vector<HistoryColumn> Columns(const std::string& file, std::string_view encoding = "", std::size_t most = 8) {
  auto read = HistoryColumns(TestHistories(), Data(file), encoding, most);
  if (const auto* error = std::get_if<ErrorAnswer>(&read)) ADD_FAILURE() << error->message;
  return std::get_if<std::vector<HistoryColumn>>(&read) ? std::get<std::vector<HistoryColumn>>(read)
                                                         : std::vector<HistoryColumn>{};
}

TEST(HistoryColumns, HeadersOfEachFormOfTable) {
  const struct {
    const char* file;
    std::vector<std::string> names;
  } cases[] = {
      {"trades_cp932.csv", {"約定日", "銘柄", "損益（円）", "備考"}},
      {"trades_account_lines.csv", {"約定日", "銘柄", "損益", "備考"}},
      {"trades_entry_exit.tsv", {"約定日", "区分", "銘柄", "数量", "損益"}},
      {"trades_japanese_forms.csv", {"約定日", "損益（円）"}},
      {"trades_clean.txt", {}},
      {"trades_quoted_first.csv", {}},
  };
  // For the last two files an empty list is the right answer. Columns records a failure for an
  // error, so a file that could not be read does not pass as one without a header.
  for (const auto& c : cases) EXPECT_EQ(Names(Columns(c.file)), c.names) << c.file;
}

TEST(HistoryColumns, ValuesAreDistinctInOrderAndBounded) {
  const std::vector<HistoryColumn> columns = Columns("trades_entry_exit.tsv");
  ASSERT_EQ(columns.size(), 5u);
  // Two distinct values are fewer than the eight allowed, so nothing is left out and `more` stays
  // false.
  EXPECT_EQ(columns[1].values, (std::vector<std::string>{"新規", "返済"}));
  EXPECT_FALSE(columns[1].more);
  EXPECT_EQ(columns[2].values, (std::vector<std::string>{"7203"}));
  // The quoted field's line end stays inside its value, and the account
  // lines above the header are none of the values.
  const std::vector<HistoryColumn> account = Columns("trades_account_lines.csv");
  ASSERT_EQ(account.size(), 4u);
  EXPECT_EQ(account[3].values.front(), "利確、\n早め");
  // A count of exactly 1 shows that the date is listed, and listed once.
  EXPECT_EQ(std::ranges::count(account[0].values, "2026/01/05"), 1);
  EXPECT_EQ(std::ranges::count(account[0].values, "口座番号"), 0);
  // With a bound of two the list stops at two values, and `more` tells that the column has others.
  const std::vector<HistoryColumn> two = Columns("trades_entry_exit.tsv", "", 2);
  EXPECT_EQ(two[0].values.size(), 2u);
  EXPECT_TRUE(two[0].more);
}

TEST(HistoryColumns, EncodingIsTheChosenOne) {
  EXPECT_EQ(Columns("trades_cp932.csv", "cp932")[2].name, "損益（円）");
  auto as_utf8 = HistoryColumns(TestHistories(), Data("trades_cp932.csv"), "utf-8", 8);
  ASSERT_TRUE(std::holds_alternative<ErrorAnswer>(as_utf8));
  EXPECT_NE(std::get<ErrorAnswer>(as_utf8).message.find("line 1: "), std::string::npos)
      << std::get<ErrorAnswer>(as_utf8).message;
}

TEST(HistoryColumns, ReasonsOfFilesThatGiveNone) {
  auto missing = HistoryColumns(TestHistories(), Data("no_such_file.csv"), "", 8);
  ASSERT_TRUE(std::holds_alternative<ErrorAnswer>(missing));
  EXPECT_EQ(std::get<ErrorAnswer>(missing).message,
            "cannot read '" + Data("no_such_file.csv") + "': No such file or directory");
  // The flag marks a failure to open the input, apart from a fault in what was read.
  EXPECT_TRUE(std::get<ErrorAnswer>(missing).input_failed);
  // The file itself reads well in the first test, so the error comes from the encoding's name: an
  // unknown one is refused, not replaced by a default.
  auto wrong = HistoryColumns(TestHistories(), Data("trades_clean.txt"), "latin-1", 8);
  ASSERT_TRUE(std::holds_alternative<ErrorAnswer>(wrong));
}

// A history held in memory, as a window might hand one over.
class TextSource final : public HistorySource {
 public:
  // The source keeps its own text, and each Open makes a new stream over a copy of it, so every
  // reading starts at the beginning.
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  OpenedHistory Open(const std::string&) const override {
    return std::shared_ptr<std::istream>(std::make_shared<std::istringstream>(text_));
  }

 private:
  std::string text_;
};

TEST(HistoryColumns, ListsAreBoundedInWidthAndLength) {
  std::string header = "損益";
  std::string row = "1";
  // The loop adds c1 to c299 after the first column, 300 in all. Only 256 are kept, so the last
  // one, at index 255, is c255.
  for (int i = 1; i < 300; ++i) {
    header += ",c" + std::to_string(i);
    row += ",v";
  }
  // One byte over the longest value listed. The value of 256 bytes in the next row is exactly at
  // the limit and is kept, so a value that is left out does not end the list, and `more` still
  // reports it.
  const std::string long_value(257, 'x');
  const TextSource source(header + "\n" + row + "\n2," + long_value + "\n3," + std::string(256, 'y') + "\n");
  auto read = HistoryColumns(source, "wide.csv", "", 8);
  ASSERT_TRUE(std::holds_alternative<std::vector<HistoryColumn>>(read));
  const auto& columns = std::get<std::vector<HistoryColumn>>(read);
  ASSERT_EQ(columns.size(), 256u);
  EXPECT_EQ(columns[255].name, "c255");
  EXPECT_EQ(columns[0].values, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(columns[1].values, (std::vector<std::string>{"v", std::string(256, 'y')}));
  EXPECT_TRUE(columns[1].more);
}

}  // namespace
}  // namespace tovek::questions
