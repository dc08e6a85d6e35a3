// SPDX-License-Identifier: MIT
#include "planning/capital_for_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "planning/planning_refusals.h"
#include "planning/true_ruin_base.h"
#include "ruin/floating_point_mode.h"
#include "ruin/entry_grammar.h"
#include "ruin/errors.h"

namespace tovek::planning {
namespace {

Extended Typed(const ShownDecimal& shown) { return ParseEntryNumber(ShownText(shown, '.')); }

Extended FixedAmountUpper(FixedAmountEntries e, Extended capital) {
  e.capital = capital;
  return CalcFixedAmount(e).Bounds().Upper;
}

// The larger of the page's upper bound and the proven one of the true
// probability: the answer meets the target for both.
Extended FixedAmountBothUpper(FixedAmountEntries e, Extended capital) {
  e.capital = capital;
  FloatingPointModeGuard mode;
  const RuinWalk walk = std::get<RuinWalk>(FixedAmountWalk(e));
  return std::max(CalcFixedAmount(e).Bounds().Upper, TrueRuinEver(walk).Upper);
}

Extended FixedRatioBothUpper(FixedRatioEntries e, Extended capital) {
  e.capital = capital;
  FloatingPointModeGuard mode;
  const RuinWalk walk = std::get<RuinWalk>(FixedRatioWalk(e));
  return std::max(CalcFixedRatio(e).Bounds().Upper, TrueRuinEver(walk).Upper);
}

Extended FixedRatioUpper(FixedRatioEntries e, Extended capital) {
  e.capital = capital;
  return CalcFixedRatio(e).Bounds().Upper;
}

// Whether a capital lies so close to the exact one that the page's own
// rounding, not the answer, decides which side of the target it falls.
bool WithinRounding(Extended capital, Extended exact) {
  return std::fabs(capital - exact) <= 1e-12L * exact;
}

// The shown capital keeps ruin at or below the target, and one unit of its
// last digit less does not, over a grid of entry sets and targets.
TEST(CapitalForTarget, FixedAmountShownCapitalIsTheSmallestThatMeetsTheTarget) {
  int checked = 0;
  for (const Extended win_rate : {50.5L, 51.0L, 55.0L, 60.0L, 75.0L, 90.0L, 99.0L}) {
    for (const Extended win : {1.0L, 10.0L, 25.0L}) {
      for (const Extended loss : {1.0L, 10.0L, 30.0L}) {
        for (const Extended target : {0.001L, 0.5L, 1.0L, 5.0L, 33.3L, 99.0L}) {
          const FixedAmountEntries e{win_rate, win, loss, 0};
          const CapitalOrRefusal result = CapitalForTarget(e, target);
          if (std::holds_alternative<RuinRefusal>(result)) {
            // Only walks without a positive expectation are refused.
            EXPECT_LE(win_rate / 100, loss / (win + loss)) << win_rate << " " << win << " " << loss;
            continue;
          }
          const CapitalAnswer& a = std::get<CapitalAnswer>(result);
          SCOPED_TRACE(::testing::Message() << win_rate << " " << win << " " << loss << " t="
                                            << static_cast<double>(target));
          EXPECT_LE(FixedAmountBothUpper(e, Typed(a.shown)), target);
          EXPECT_EQ(a.at_shown.Upper, FixedAmountUpper(e, Typed(a.shown)));
          const Extended lower = Typed(NextLower(a.shown));
          if (!WithinRounding(lower, a.exact)) {
            EXPECT_GT(FixedAmountBothUpper(e, lower), target);
          }
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 250);
}

TEST(CapitalForTarget, FixedRatioShownCapitalIsTheSmallestThatMeetsTheTarget) {
  int checked = 0;
  for (const Extended win_rate : {40.0L, 50.0L, 60.0L, 80.0L}) {
    for (const Extended ratio : {1.0L, 2.0L, 3.5L}) {
      for (const Extended bet_rate : {1.0L, 5.0L, 20.0L}) {
        for (const Extended target : {0.01L, 1.0L, 10.0L, 50.0L}) {
          const FixedRatioEntries e{win_rate, ratio, bet_rate, 0, 50};
          const CapitalOrRefusal result = CapitalForTarget(e, target);
          if (std::holds_alternative<RuinRefusal>(result)) continue;
          const CapitalAnswer& a = std::get<CapitalAnswer>(result);
          SCOPED_TRACE(::testing::Message() << win_rate << " " << ratio << " " << bet_rate
                                            << " t=" << static_cast<double>(target));
          EXPECT_GE(Typed(a.shown), 50);  // never below the threshold
          EXPECT_LE(FixedRatioUpper(e, Typed(a.shown)), target);
          const Extended lower = Typed(NextLower(a.shown));
          if (!WithinRounding(lower, a.exact)) {
            EXPECT_GT(FixedRatioBothUpper(e, lower), target);
          }
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 60);
}

// x = 2/3 for 60 ％ at even money: C = 10 · ln 0.01 / ln(2/3) = 113.5783…,
// to the solver's tolerance of 10^-7 in x, some 2·10^-5 relative in C.
TEST(CapitalForTarget, ClosedFormOfTheEvenMoneyWalk) {
  const CapitalAnswer a = std::get<CapitalAnswer>(CapitalForTarget(FixedAmountEntries{60, 10, 10, 0}, 1));
  const double closed_form = 10 * std::log(0.01) / std::log(2.0 / 3);
  EXPECT_NEAR(static_cast<double>(a.exact), closed_form, 3e-5 * closed_form);
  EXPECT_GE(Typed(a.shown), a.exact);
  EXPECT_LT(Typed(a.shown), a.exact + 0.002L);
}

TEST(CapitalForTarget, RefusalsInTheirOrder) {
  struct Row {
    FixedAmountEntries entries;
    Extended target;
    std::string_view message;
  };
  const Row rows[] = {
      {{0, 10, 10, 0}, 1, "勝率の値が不正です"},           // the page's tests come first
      {{60, 0, 10, 0}, 1, "利益・損失の値が不正です"},
      {{0, 10, 10, 0}, 0, "勝率の値が不正です"},
      {{60, 10, 10, 0}, 0, "目標の破産確率が不正です"},
      {{60, 10, 10, 0}, 100, "目標の破産確率が不正です"},
      {{50, 10, 10, 0}, 1, "期待値が正でないため、資金をいくら増やしても破産確率は100％です"},
      {{40, 10, 10, 0}, 1, "期待値が正でないため、資金をいくら増やしても破産確率は100％です"},
  };
  for (const Row& row : rows) {
    const CapitalOrRefusal result = CapitalForTarget(row.entries, row.target);
    ASSERT_TRUE(std::holds_alternative<RuinRefusal>(result)) << row.message;
    EXPECT_EQ(std::get<RuinRefusal>(result).Message, row.message);
  }
  EXPECT_EQ(std::get<RuinRefusal>(CapitalForTarget(FixedRatioEntries{40, 2, 0, 0, 50}, 1)).Message,
            "賭け率が不正です");
}

TEST(CapitalForTarget, ACapitalBeyondTheRangeOverflowsAsThePageDoes) {
  // L · ln(t/100) lies beyond the range.
  EXPECT_THROW(CapitalForTarget(FixedAmountEntries{60, 1e4932L, 1e4932L, 0}, 1), EOverflow);
}

}  // namespace
}  // namespace tovek::planning
