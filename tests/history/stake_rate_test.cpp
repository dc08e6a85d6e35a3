// SPDX-License-Identifier: MIT
// The largest bet rate for a target of a history of multiples: two
// multiples give the page's own answer, the rate shown meets the target and
// the next shown digit up does not, and the plain kinds.
#include "history/stake_rate.h"

#include <gtest/gtest.h>

#include <string>

#include "history/stake_model.h"
#include "planning/bet_rate_for_target.h"
#include "ruin/decimal_separator.h"
#include "ruin/entry_grammar.h"
#include "ruin/floating_point_mode.h"

namespace tovek::history {
namespace {

Extended Typed(const planning::ShownDecimal& shown) { return ParseEntryNumber(planning::ShownText(shown, '.')); }

TEST(StakeRateForTarget, TwoMultiplesGiveThePagesBetRate) {
  const struct {
    std::uint64_t wins, losses;
    Extended ratio, capital, threshold, target;
  } rows[] = {{2, 3, 2, 300, 50, 1}, {2, 3, 2, 300, 50, 0.001L}, {11, 9, 1, 100, 10, 5}, {1, 3, 4, 1000, 1, 0.01L}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.target));
    const GroupedResults r = FromGroups({-1, row.ratio}, {row.losses, row.wins});
    FloatingPointModeGuard mode;
    const StakeRate history = StakeRateForTarget(r, row.capital, row.threshold, row.target);
    ASSERT_EQ(history.kind, StakeRateKind::Found);
    const Extended win_rate = 100 * static_cast<Extended>(row.wins) / static_cast<Extended>(row.wins + row.losses);
    const planning::BetRateOrRefusal page =
        planning::BetRateForTarget({win_rate, row.ratio, 0, row.capital, row.threshold}, row.target);
    ASSERT_TRUE(std::holds_alternative<planning::BetRateAnswer>(page));
    EXPECT_EQ(planning::ShownText(history.shown, '.'),
              planning::ShownText(std::get<planning::BetRateAnswer>(page).shown, '.'));
  }
}

// A history of five multiples: the shown rate keeps the proven upper bound
// at the target, the next digit up breaks it, and a smaller rate is safer.
TEST(StakeRateForTarget, TheLargestShownRateThatMeetsTheTarget) {
  const GroupedResults r = GroupResults({2.5L, -1, 0.8L, -0.6L, 1.2L, -1, 3});
  for (const Extended target : {0.01L, 1.0L, 20.0L}) {
    SCOPED_TRACE(static_cast<double>(target));
    FloatingPointModeGuard mode;
    const StakeRate rate = StakeRateForTarget(r, 200, 50, target);
    ASSERT_EQ(rate.kind, StakeRateKind::Found);
    const Extended shown = Typed(rate.shown);
    EXPECT_LE(StakeRuinEver(r, shown / 100, 200, 50).Upper, target);
    EXPECT_GT(StakeRuinEver(r, Typed(planning::NextHigher(rate.shown)) / 100, 200, 50).Upper, target);
    EXPECT_LE(StakeRuinEver(r, shown / 200, 200, 50).Upper, rate.at_shown.Upper);
  }
}

TEST(StakeRateForTarget, PlainKinds) {
  FloatingPointModeGuard mode;
  EXPECT_EQ(StakeRateForTarget(GroupResults({1, -2}), 300, 50, 1).kind, StakeRateKind::NoEdge);
  EXPECT_EQ(StakeRateForTarget(GroupResults({1, 0.5L}), 300, 50, 1).kind, StakeRateKind::NoLoss);
  // A loss of half the stake and a win of twice it: the whole capital
  // staked still keeps ruin below 50 ％.
  const StakeRate all = StakeRateForTarget(GroupResults({2, -0.5L}), 300, 50, 50);
  ASSERT_EQ(all.kind, StakeRateKind::Found);
  EXPECT_EQ(planning::ShownText(all.shown, '.'), "100");
}

}  // namespace
}  // namespace tovek::history
