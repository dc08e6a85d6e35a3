// SPDX-License-Identifier: MIT
#include "planning/bet_rate_for_target.h"

#include <gtest/gtest.h>

#include "planning/true_ruin_base.h"
#include "ruin/floating_point_mode.h"

#include <cmath>

#include "ruin/entry_grammar.h"

namespace tovek::planning {
namespace {

// The larger of the page's upper bound and the proven one of the true
// probability: the answer meets the target for both.
Extended UpperAt(FixedRatioEntries e, Extended bet_rate) {
  e.bet_rate = bet_rate;
  FloatingPointModeGuard mode;
  const RuinWalk walk = std::get<RuinWalk>(FixedRatioWalk(e));
  return std::max(CalcFixedRatio(e).Bounds().Upper, TrueRuinEver(walk).Upper);
}

Extended Typed(const ShownDecimal& shown) { return ParseEntryNumber(ShownText(shown, '.')); }

// The shown bet rate keeps ruin at or below the target, so does every
// smaller one, and one unit of its last digit more does not.
TEST(BetRateForTarget, ShownBetRateIsTheLargestThatMeetsTheTarget) {
  int checked = 0;
  for (const Extended win_rate : {40.0L, 55.0L, 70.0L}) {
    for (const Extended ratio : {2.0L, 3.0L}) {
      for (const Extended capital : {100.0L, 300.0L}) {
        for (const Extended target : {0.1L, 1.0L, 10.0L}) {
          const FixedRatioEntries e{win_rate, ratio, 0, capital, 50};
          const BetRateOrRefusal result = BetRateForTarget(e, target);
          ASSERT_TRUE(std::holds_alternative<BetRateAnswer>(result));
          const BetRateAnswer& a = std::get<BetRateAnswer>(result);
          SCOPED_TRACE(::testing::Message() << win_rate << " " << ratio << " " << capital
                                            << " t=" << static_cast<double>(target));
          const Extended f = Typed(a.shown);
          EXPECT_LE(UpperAt(e, f), target);
          for (const Extended share : {0.9L, 0.5L, 0.1L, 0.001L}) EXPECT_LE(UpperAt(e, f * share), target);
          const Extended above = Typed(NextHigher(a.shown));
          if (above < 100 && std::fabs(above - a.limit) > 1e-9L * a.limit) {
            EXPECT_GT(UpperAt(e, above), target);
          }
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(checked, 36);
}

TEST(BetRateForTarget, RefusalsInTheirOrder) {
  const auto message = [](FixedRatioEntries e, Extended target) {
    const BetRateOrRefusal result = BetRateForTarget(e, target);
    return std::holds_alternative<RuinRefusal>(result) ? std::get<RuinRefusal>(result).Message
                                                       : std::string_view("an answer");
  };
  EXPECT_EQ(message({0, 2, 0, 300, 50}, 1), "勝率 または 利益/損失 の値が不正です");
  EXPECT_EQ(message({40, 2, 0, 300, 301}, 1), "破産条件が不正です");
  EXPECT_EQ(message({40, 2, 0, 300, 50}, 0), "目標の破産確率が不正です");
  // Without a positive expectation at any stake, ruin is certain: said as
  // such, not as a target too low. At break-even exactly as well.
  EXPECT_EQ(message({30, 2, 0, 300, 50}, 1), "期待値が正でないため、どの賭け率でも破産確率は100％です");
  EXPECT_EQ(message({50, 1, 0, 300, 50}, 1), "期待値が正でないため、どの賭け率でも破産確率は100％です");
}

}  // namespace
}  // namespace tovek::planning
