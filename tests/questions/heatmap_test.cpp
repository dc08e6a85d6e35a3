// SPDX-License-Identifier: MIT
// A heatmap: the page's own answer at every pair of values of two ranged
// entries, the first down and the second across, the same on any number
// of threads, bounded in its cells, and written as a grid or strict JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questions/answer_request.h"
#include "questions/ask.h"
#include "render/render.h"
#include "support/strict_json.h"
#include "support/thread_executor.h"

namespace tovek::questions {
namespace {

// Only the executor changes between calls, so two answers to the same words can differ only
// through the number of threads. The words must match a form: std::get throws
// std::bad_variant_access if MatchRequest gives a usage answer instead.
Answer AskOn(const std::vector<std::string_view>& words, unsigned threads) {
  Request request = std::get<Request>(MatchRequest(words, {}, Source::Arguments));
  test_support::ThreadExecutor executor(threads);
  return AnswerRequest(request, executor);
}

TEST(Heatmap, EachCellIsThePagesAnswerAtItsRowAndColumn) {
  // Both ends of a range belong to it, and a range may run downwards with a positive step:
  // 300:100:100 gives 300, 200, 100. Three rates by three capitals make the nine cells checked
  // below.
  const Answer answer = Ask({"heatmap", "fixed-ratio", "40", "2", "0:10:5", "300:100:100", "50"});
  const auto* grid = std::get_if<HeatmapAnswer>(&answer);
  ASSERT_NE(grid, nullptr) << render::Sentence(answer);
  EXPECT_EQ(grid->row_entry, "BET_RATE");
  EXPECT_EQ(grid->column_entry, "CAPITAL");
  EXPECT_EQ(grid->row_values, (std::vector<std::string>{"0", "5", "10"}));
  EXPECT_EQ(grid->column_values, (std::vector<std::string>{"300", "200", "100"}));
  ASSERT_EQ(grid->cells.size(), 9u);
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      // The ranged texts go back to their own places among the page's entries, third and fourth
      // here. For i = 1 and j = 2 the page is asked 40, 2, 5, 100, 50.
      const std::vector<std::string> texts{"40", "2", grid->row_values[i], grid->column_values[j], "50"};
      const Answer page = AnswerPage(Model::FixedRatio, texts);
      // Cells lie row by row, so row 1, column 2 is index 1 * 3 + 2 = 5.
      const HeatmapCell& cell = grid->cells[i * 3 + j];
      if (const auto* bracket = std::get_if<BracketAnswer>(&page)) {
        ASSERT_TRUE(cell.has_bounds) << i << "," << j;
        // Compared for exact equality, not nearness: a cell must hold the very numbers the page
        // gives.
        EXPECT_EQ(cell.bounds.Lower, bracket->bounds.Lower);
        EXPECT_EQ(cell.bounds.Upper, bracket->bounds.Upper);
      } else {
        EXPECT_FALSE(cell.has_bounds);
        EXPECT_EQ(cell.message, render::Sentence(page)) << i << "," << j;
      }
    }
  }
  // A bet rate of 0 is the page's refusal, and stands in its cells.
  EXPECT_TRUE(grid->cells[0].refused);
  EXPECT_EQ(grid->cells[0].message, "賭け率が不正です");
}

TEST(Heatmap, TheSameGridOnOneThreadAndOnEight) {
  // 41 win rates by 40 capitals make 1640 cells, enough work for eight threads to finish out of
  // order if the grid depended on it.
  const std::vector<std::string_view> words{"heatmap", "fixed-amount", "50:70:0.5", "10", "10", "10:400:10"};
  const std::string one = render::Json(AskOn(words, 1));
  EXPECT_EQ(render::Json(AskOn(words, 8)), one);
  EXPECT_EQ(test::StrictJsonLines(one), "");
}

TEST(Heatmap, TwoRangesBoundedCellsAndTheEntriesOwnErrors) {
  struct Case {
    std::vector<std::string_view> words;
    std::string_view kind, text;
  };
  // One range and three ranges get the same refusal. 60:61:0.0001 has 10001 values, which by 100
  // capitals is 1000100 cells, over the bound. A text that is no number is an error of the entry,
  // not of usage.
  const std::vector<Case> cases{
      {{"heatmap", "fixed-amount", "50:60:5", "10", "10", "200"}, "usage",
       "a heatmap varies exactly two entries, each written FROM:TO:STEP or FROM:TO:logN"},
      {{"heatmap", "fixed-amount", "50:60:5", "1:2:1", "10", "1:2:1"}, "usage",
       "a heatmap varies exactly two entries, each written FROM:TO:STEP or FROM:TO:logN"},
      {{"heatmap", "fixed-amount", "60:61:0.0001", "10", "10", "1:100:1"}, "usage",
       "a heatmap gives at most 100000 cells"},
      {{"heatmap", "fixed-amount", "60", "10", "10:5:0", "1:100:1"}, "usage", "the step of a range must be above 0"},
      {{"heatmap", "fixed-amount", "abc:1:1", "10", "10", "1:100:1"}, "error",
       "'abc' is not a valid floating point value."},
  };
  for (const Case& c : cases) {
    const Answer answer = Ask(c.words);
    EXPECT_EQ(render::KindName(answer), c.kind) << c.text;
    EXPECT_EQ(render::Sentence(answer), c.text);
  }
}

TEST(Heatmap, WrittenAsAGridOfTheBracketsAndRefusals) {
  const Answer answer = Ask({"heatmap", "fixed-amount", "0:60:60", "10", "10", "100:200:100"});
  // Fields are parted by tabs and rows by line ends, with none after the last row. A refused cell
  // holds its sentence in place of a bracket.
  EXPECT_EQ(render::Sentence(answer),
            "WIN_RATE\\CAPITAL\t100\t200\n"
            "0\t勝率の値が不正です\t勝率の値が不正です\n"
            "60\t1.156％＜破産確率≦1.734％\t0.020％＜破産確率≦0.030％");
  const std::string json = render::Json(answer);
  EXPECT_EQ(test::StrictJsonLines(json), "");
  // The row and column values are written as JSON numbers, though the answer holds them as texts.
  // The search covers the start of the grid, up to its first refused cell.
  EXPECT_NE(json.find("\"rows\":\"WIN_RATE\",\"columns\":\"CAPITAL\",\"row_values\":[0,60],"
                      "\"column_values\":[100,200],\"cells\":[[{\"refusal\":\"勝率の値が不正です\"},"),
            std::string::npos)
      << json;
}

}  // namespace
}  // namespace tovek::questions
