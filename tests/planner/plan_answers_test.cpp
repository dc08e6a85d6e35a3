// SPDX-License-Identifier: MIT
// The range of bet rates the 資金計画 chart sweeps: a round top beyond the
// marked rates, in steps that the sweep plans as at most the chart's
// columns, and that every rate lies within.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "planner/plan_answers.h"
#include "plot/sweep_chart.h"
#include "questions/request.h"
#include "questions/sweep.h"

namespace tovek::planner {
namespace {

struct RangeCase {
  std::vector<double> rates;
  std::string range;
};

// The sweep's plan of `range` on the bet rate of 定率 40 2 _ 300 50.
questions::SweepPlan Planned(const std::string& range) {
  const std::vector<std::string_view> words{"sweep", "fixed-ratio", "40", "2", range, "300", "50"};
  auto matched = questions::MatchRequest(words, {}, questions::Source::Arguments);
  auto planned = questions::PlanSweep(std::get<questions::Request>(matched));
  return std::get<questions::SweepPlan>(planned);
}

TEST(BetRateRange, ReachesARoundTopBeyondTheRates) {
  const std::vector<RangeCase> cases = {
      {{5, 5.54362, 10}, "0.1:20:0.1"},    // 12.5 needed: 20
      {{16}, "0.1:20:0.1"},                // 20 exactly
      {{16.1}, "0.25:50:0.25"},
      {{3}, "0.025:5:0.025"},
      {{0.5}, "0.005:1:0.005"},
      {{0.01}, "0.0001:0.02:0.0001"},
      {{50}, "0.5:99.5:0.5"},              // 100 and beyond: the whole range
      {{}, "0.025:5:0.025"},               // nothing answered: 4 ％ as if typed
      {{-1, std::numeric_limits<double>::infinity(), 2}, "0.025:5:0.025"},  // only finite rates above 0 count
  };
  for (const RangeCase& c : cases) {
    const std::string range = BetRateRange(c.rates);
    EXPECT_EQ(range, c.range);
    const questions::SweepPlan plan = Planned(range);
    EXPECT_LE(plan.points, std::size_t{plot::kChartWidth}) << range;
    EXPECT_GE(plan.points, std::size_t{199}) << range;
    const std::size_t last = plan.points - 1;
    for (const double rate : c.rates) {
      if (!std::isfinite(rate) || rate <= 0 || rate > 99.5) continue;
      EXPECT_LE(std::stod(questions::SweepValue(plan, 0, '.')), rate) << range;
      EXPECT_GE(std::stod(questions::SweepValue(plan, last, '.')), rate) << range;
    }
  }
}

}  // namespace
}  // namespace tovek::planner
