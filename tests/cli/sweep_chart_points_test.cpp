// SPDX-License-Identifier: MIT
// A sweep's chart gathers its rows as they stream: one point a pixel
// column, whose band spans every row in it; its titles name the varied
// entry in the window's words.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "cli/chart_request.h"

namespace tovek::cli {
namespace {

questions::SweepRow Row(double value, bool bounds, Extended lower = 0, Extended upper = 0) {
  questions::SweepRow row;
  row.chart_value = value;
  if (bounds) {
    row.answer = questions::BracketAnswer{{lower, upper}};
  } else {
    row.answer = questions::RefusalAnswer{"破産条件が不正です"};
  }
  return row;
}

TEST(SweepChartPoints, NoMorePointsThanPixelsAndTheBandSpansTheRows) {
  constexpr std::size_t kRows = 1'000'000;
  SweepChartPoints chart(kRows);
  for (std::size_t i = 0; i < kRows; ++i) {
    const auto x = static_cast<double>(i + 1);
    // In the first column the page refuses; beyond, ruin falls as 1/x.
    chart.Add(i, i < 1250 ? Row(x, false) : Row(x, true, 100 / x, 200 / x));
  }
  const std::vector<TovekChartPoint>& points = chart.Points();
  ASSERT_EQ(points.size(), std::size_t{TOVEK_PLOT_CHART_WIDTH});
  EXPECT_EQ(points.front().value, 1);
  EXPECT_EQ(points.back().value, 1e6);  // the axis reaches the last value
  EXPECT_EQ(points.front().has_bounds, 0);
  // Column 1 holds rows 1250 to 2499: the band from the least lower to the
  // greatest upper among them.
  EXPECT_EQ(points[1].has_bounds, 1);
  EXPECT_DOUBLE_EQ(points[1].lower, 100 / 2500.0);
  EXPECT_DOUBLE_EQ(points[1].upper, 200 / 1251.0);
  for (std::size_t k = 1; k < points.size(); ++k) EXPECT_LT(points[k - 1].value, points[k].value);
}

TEST(SweepChartPoints, FewRowsAreDrawnOneByOne) {
  SweepChartPoints chart(3);
  chart.Add(0, Row(10, true, 1, 2));
  chart.Add(1, Row(20, false));
  chart.Add(2, Row(30, true, 0.5, 1));
  const std::vector<TovekChartPoint>& points = chart.Points();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].value, 10);
  EXPECT_EQ(points[0].upper, 2);
  EXPECT_EQ(points[1].has_bounds, 0);  // the band breaks there
  EXPECT_EQ(points[2].value, 30);
  EXPECT_EQ(points[2].lower, 0.5);
}

questions::SweepPlan PlanOf(const std::vector<std::string_view>& words) {
  const auto matched = questions::MatchRequest(words, {}, questions::Source::Arguments);
  return std::get<questions::SweepPlan>(questions::PlanSweep(std::get<questions::Request>(matched)));
}

TEST(SweepChartWords, TheTitlesNameTheVariedEntryWithItsLabelAndUnit) {
  const questions::SweepPlan capital = PlanOf({"sweep", "fixed-amount", "60", "10", "10", "100:300:50"});
  EXPECT_EQ(ChartTitle(capital), "定額　勝率 60％　勝ち 10万円　負け 10万円　資金 100〜300万円");
  EXPECT_EQ(ChartXTitle(capital), "資金（万円）");
  const questions::SweepPlan rate = PlanOf({"sweep", "fixed-ratio", "40", "2", "1:9:1", "300", "50"});
  EXPECT_EQ(ChartTitle(rate), "定率　勝率 40％　利益/損失 2　賭け率 1〜9％　資金 300万円　破産基準 50万円");
  EXPECT_EQ(ChartXTitle(rate), "賭け率（％）");
  EXPECT_EQ(ChartXTitle(PlanOf({"sweep", "fixed-ratio", "40", "1:3:1", "5", "300", "50"})), "利益/損失");
}

}  // namespace
}  // namespace tovek::cli
