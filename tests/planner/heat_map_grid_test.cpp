// SPDX-License-Identifier: MIT
// The heat map's grid without its window: the range drawn around each
// typed value, every cell the page's own answer for its entries, in either
// orientation, refusals in their cells, and the CSV of the table.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "planner/heat_map_grid.h"
#include "planner/heat_map_range.h"
#include "questions/answer_request.h"
#include "questions/executor.h"
#include "render/render.h"

namespace tovek::planner {
namespace {

using questions::Model;

struct RangeCase {
  Model model;
  std::size_t entry;
  std::string typed;
  std::optional<std::string> range;
};

TEST(HeatMapRange, StepsAroundTheTypedValueInsideTheEntrysRange) {
  const std::vector<RangeCase> cases = {
      // A win rate moves a point at most, and stays inside (0, 100).
      {Model::FixedAmount, 0, "60", "48:71:1"},
      {Model::FixedAmount, 0, "60.5", "48.5:71.5:1"},
      {Model::FixedAmount, 0, "5", "2.6:7.2:0.2"},
      {Model::FixedAmount, 0, "99.5", "99.26:99.72:0.02"},
      {Model::FixedRatio, 2, "95", "92.6:97.2:0.2"},
      // An amount keeps above zero, on 1, 2 or 5 times a power of ten.
      {Model::FixedAmount, 1, "10", "4:15.5:0.5"},
      {Model::FixedAmount, 3, "200", "80:310:10"},
      {Model::FixedAmount, 2, "0.5", "0.26:0.72:0.02"},
      {Model::FixedRatio, 1, "2", "0.8:3.1:0.1"},
      {Model::FixedAmount, 3, "123456789012", "63456789012:178456789012:5000000000"},
      // No range where the text is no plain positive decimal inside the range.
      {Model::FixedAmount, 0, "100", std::nullopt},
      {Model::FixedAmount, 0, "0", std::nullopt},
      {Model::FixedAmount, 1, "-5", std::nullopt},
      {Model::FixedAmount, 1, "1e3", std::nullopt},
      {Model::FixedAmount, 1, "abc", std::nullopt},
      {Model::FixedAmount, 1, "", std::nullopt},
      {Model::FixedAmount, 1, ".", std::nullopt},
      {Model::FixedAmount, 1, "1234567890123456789", std::nullopt},
  };
  for (const RangeCase& c : cases) {
    EXPECT_EQ(HeatMapRange(questions::PageEntries(c.model)[c.entry], c.typed), c.range) << c.typed;
  }
}

// Every cell is the page's answer for its two values, the others as typed.
void ExpectPageAnswers(const HeatMapGrid& grid, const std::vector<std::string>& entries) {
  ASSERT_TRUE(grid.message.empty()) << grid.message;
  ASSERT_EQ(grid.vertical_values.size(), kHeatMapSide);
  ASSERT_EQ(grid.horizontal_values.size(), kHeatMapSide);
  for (std::size_t r = 0; r < kHeatMapSide; ++r) {
    for (std::size_t c = 0; c < kHeatMapSide; ++c) {
      std::vector<std::string> texts = entries;
      texts[grid.vertical] = grid.vertical_values[r];
      texts[grid.horizontal] = grid.horizontal_values[c];
      const questions::Answer page = questions::AnswerPage(grid.model, texts);
      const HeatMapCell& cell = grid.At(r, c);
      ASSERT_EQ(cell.text, render::Sentence(page)) << r << "," << c;
      const auto* bracket = std::get_if<questions::BracketAnswer>(&page);
      ASSERT_EQ(cell.has_bounds, bracket != nullptr) << r << "," << c;
      if (bracket != nullptr) {
        ASSERT_EQ(cell.upper, bracket->bounds.Upper) << r << "," << c;
      }
    }
  }
}

TEST(HeatMapGrid, EveryCellIsThePagesAnswerTheTypedPointAmongThem) {
  struct Case {
    Model model;
    std::vector<std::string> entries;
    std::size_t vertical, horizontal;
  };
  const std::vector<Case> cases = {
      {Model::FixedAmount, {"60", "10", "10", "200"}, 0, 1},
      // Rows later in the page's order than the columns: the answer turned.
      {Model::FixedAmount, {"55", "10", "10", "100"}, 3, 0},
      {Model::FixedRatio, {"40", "2", "5", "300", "50"}, 0, 1},
      // A threshold above the capital is refused in its cells.
      {Model::FixedRatio, {"40", "2", "5", "300", "50"}, 4, 3},
  };
  for (const Case& c : cases) {
    const HeatMapGrid grid = ComputeHeatMap(c.model, c.entries, c.vertical, c.horizontal);
    EXPECT_EQ(grid.vertical, c.vertical);
    EXPECT_EQ(grid.horizontal, c.horizontal);
    ExpectPageAnswers(grid, c.entries);
    EXPECT_EQ(grid.vertical_values.at(grid.point_row), c.entries[c.vertical]);
    EXPECT_EQ(grid.horizontal_values.at(grid.point_column), c.entries[c.horizontal]);
  }
  const HeatMapGrid threshold = ComputeHeatMap(Model::FixedRatio, std::vector<std::string>{"40", "2", "5", "300", "50"}, 4, 3);
  EXPECT_FALSE(threshold.At(kHeatMapSide - 1, 0).has_bounds);
  EXPECT_TRUE(threshold.At(0, kHeatMapSide - 1).has_bounds);
}

TEST(HeatMapGrid, WithoutAGridSaysWhy) {
  struct Case {
    Model model;
    std::vector<std::string> entries;
    std::size_t vertical, horizontal;
    std::string message;
  };
  const std::string page_refusal =
      render::Sentence(questions::AnswerPage(Model::FixedAmount, std::vector<std::string>{"100", "10", "10", "200"}));
  const std::vector<Case> cases = {
      {Model::FixedAmount, {"100", "10", "10", "200"}, 0, 1, page_refusal},
      {Model::FixedAmount, {"60", "1e1", "10", "200"}, 0, 1, "「勝ち」の値のまわりには表を作れません（18桁までの小数で書いてください）"},
      {Model::FixedAmount, {"60", "10", "10", "200"}, 1, 1, "感度の表には、ページの違う入力を二つ選んでください"},
      {Model::History, {"trades.csv", "200"}, 0, 1, "感度の表は定額と定率のページのものです"},
  };
  for (const Case& c : cases) {
    const HeatMapGrid grid = ComputeHeatMap(c.model, c.entries, c.vertical, c.horizontal);
    EXPECT_TRUE(grid.Empty());
    EXPECT_EQ(grid.message, c.message);
    EXPECT_EQ(HeatMapCsv(grid), "");
  }
  EXPECT_NE(page_refusal.find("勝率"), std::string::npos) << page_refusal;
}

TEST(HeatMapCsv, TheTablesFieldsQuotedWhereTheyMustBe) {
  HeatMapGrid grid;
  grid.vertical_values = {"1"};
  grid.horizontal_values = {"2", "3"};
  grid.cells = {HeatMapCell{}, HeatMapCell{}};
  grid.table = "A\\B\t2\t3\n1\tsaid \"no\", twice\tplain";
  EXPECT_EQ(HeatMapCsv(grid), "A\\B,2,3\r\n1,\"said \"\"no\"\", twice\",plain\r\n");

  const HeatMapGrid computed = ComputeHeatMap(Model::FixedAmount, std::vector<std::string>{"60", "10", "10", "200"}, 0, 1);
  const std::string csv = HeatMapCsv(computed);
  EXPECT_EQ(csv.rfind("WIN_RATE\\WIN_AMOUNT,4,4.5,5,", 0), 0U) << csv.substr(0, 80);
  std::size_t lines = 0;
  for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, kHeatMapSide + 1);
  const std::string point_row = "\r\n60," + computed.At(kHeatMapPoint, 0).text + ",";
  EXPECT_NE(csv.find(point_row), std::string::npos);
}

// The cells on a stoppable executor, counted as they begin, the signal
// set once `stop_after` have, as a newer grid asked sets it midway.
class StoppingMidway final : public questions::Executor {
 public:
  explicit StoppingMidway(std::size_t stop_after) : stop_after_(stop_after) {}
  void ForEach(std::size_t count, const std::function<void(std::size_t)>& block) override {
    stoppable_.ForEach(count, [&](std::size_t i) {
      if (++begun_ == stop_after_) signal_.Request();
      block(i);
    });
  }
  const questions::StopSignal* Stop() const override { return &signal_; }
  std::size_t Begun() const { return begun_; }

 private:
  std::size_t stop_after_;
  std::size_t begun_ = 0;
  questions::StopSignal signal_;
  questions::SerialExecutor serial_;
  questions::StoppableExecutor stoppable_{serial_, signal_};
};

// The cells run on the executor given: once its signal is set, no other
// cell begins and the grid ends without an answer.
TEST(HeatMapGrid, StopsWhereItStandsOnTheExecutorsSignal) {
  const std::vector<std::string> entries{"60", "10", "10", "200"};
  for (const std::size_t stop_after : {std::size_t{1}, std::size_t{100}, kHeatMapSide * kHeatMapSide - 1}) {
    StoppingMidway cells(stop_after);
    EXPECT_THROW(ComputeHeatMap(Model::FixedAmount, entries, 0, 1, cells), questions::Stopped) << stop_after;
    EXPECT_EQ(cells.Begun(), stop_after);
  }
  // Never set, the signal lets every cell be computed.
  StoppingMidway never(0);
  const HeatMapGrid grid = ComputeHeatMap(Model::FixedAmount, entries, 0, 1, never);
  EXPECT_EQ(never.Begun(), kHeatMapSide * kHeatMapSide);
  EXPECT_EQ(grid.table, ComputeHeatMap(Model::FixedAmount, entries, 0, 1).table);
}

}  // namespace
}  // namespace tovek::planner
