// SPDX-License-Identifier: MIT
// Words the planner shows and tovek-calc writes from the one renderer:
// the fan's table and title, and the names of planning.
#include <gtest/gtest.h>

#include "render/chart_labels.h"
#include "render/fan_chart_words.h"
#include "render/fan_table.h"
#include "render/planning_words.h"
#include "render/render.h"
#include "questions/ask.h"

namespace tovek::render {
namespace {

// Two points of a fan, their figures chosen to show every digit and a 0.
questions::FanAnswer TwoPointFan() {
  questions::FanAnswer fan{};
  fan.history.trades = 12;
  fan.horizon = 50;
  fan.paths.paths = 1000;
  fan.paths.fan = {{0, {{{10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}}}, 0},
                   {50, {{{0, 0, 0}, {2.5, 2, 3}, {11.125, 11, 12}, {20, 19, 21}, {31.0625, 30, 32}}}, 7}};
  return fan;
}

TEST(FanWords, TheTableHasAHeaderAndALineForEachPoint) {
  EXPECT_EQ(FanTable(TwoPointFan()),
            "bets\tcapital_p5\tcapital_p25\tcapital_p50\tcapital_p75\tcapital_p95\n"
            "0\t10\t10\t10\t10\t10\n"
            "50\t0\t2.5\t11.125\t20\t31.0625\n");
}

TEST(FanWords, TheTitleNamesTheFileCapitalHorizonAndPaths) {
  EXPECT_EQ(FanChartTitle(TwoPointFan(), "trades.csv", "100"),
            "取引の記録　trades.csv　12件　資金 100万円　50回まで（再標本化の試行 1000回）");
}

// One name for the Kelly bet wherever it is said.
TEST(PlanningWords, TheKellyBetIsNamedAlikeInItsSentenceAndMark) {
  const questions::Answer answer = questions::Ask({"kelly", "60", "1", "100", "50"});
  const auto* kelly = std::get_if<questions::KellyAnswer>(&answer);
  ASSERT_NE(kelly, nullptr) << Sentence(answer);
  EXPECT_EQ(Sentence(answer).rfind("成長率最大の賭け率（" + std::string(kKellyName) + "）：", 0), 0u) << Sentence(answer);
  EXPECT_EQ(KellyMarkLabel(*kelly).rfind(std::string(kKellyName) + " ", 0), 0u) << KellyMarkLabel(*kelly);
  EXPECT_EQ(std::string(kKellyName), "ケリー基準");
  EXPECT_EQ(OnlyCapitalOfFixedAmount(), "定額には賭け率がないため、資金だけを答えます");
}

}  // namespace
}  // namespace tovek::render
