// SPDX-License-Identifier: MIT
// The capital for a target of a trade history meets the target, read back
// as typed, and one step of its last digit lower does not.
#include "history/history_capital.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ruin/decimal_separator.h"
#include "ruin/entry_grammar.h"
#include "ruin/floating_point_mode.h"

namespace tovek::history {
namespace {

TEST(HistoryCapital, MeetsTheTargetAndIsTheSmallestShown) {
  const std::vector<std::vector<Extended>> lists{
      {3, 1, -2, -2, 4, -1, 0.5L, -3}, {10, 10, 10, -10, -10}, {1.25L, -1}, {100, -0.01L, -0.01L, -0.01L}};
  for (const std::vector<Extended>& list : lists) {
    const GroupedResults r = GroupResults(list);
    FloatingPointModeGuard mode;
    const RuinExponent e = SolveRuinExponent(r);
    ASSERT_EQ(e.kind, ExponentKind::Found);
    for (const Extended target : {50.0L, 1.0L, 1e-6L}) {
      SCOPED_TRACE(std::to_string(list.size()) + " trades, target " + std::to_string(static_cast<double>(target)));
      const HistoryCapital c = HistoryCapitalForTarget(r, e, target);
      const auto at = [&](const planning::ShownDecimal& shown) {
        return HistoryRuinEver(r, e, ParseEntryNumber(planning::ShownText(shown, DecimalSeparator())));
      };
      EXPECT_LE(at(c.shown).Upper, target);
      EXPECT_EQ(at(c.shown).Upper, c.at_shown.Upper);
      EXPECT_GT(at(planning::NextLower(c.shown)).Upper, target);
    }
  }
}

}  // namespace
}  // namespace tovek::history
