// SPDX-License-Identifier: MIT
// The ruin base to the last bits, proven by the polynomial's signs.
#include "planning/true_ruin_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ruin/fixed_amount.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"

namespace tovek::planning {
namespace {

RuinWalk AmountWalk(Extended win_rate, Extended win, Extended loss, Extended capital) {
  FloatingPointModeGuard mode;
  return std::get<RuinWalk>(FixedAmountWalk({win_rate, win, loss, capital}));
}

// For r = 1 the root is q/p: the bracket holds it, as narrow as the
// rounding of the polynomial allows where its slope is f'(x), while the
// page's bisection stops at 10^-7.
TEST(TrueRuinBase, HoldsTheClassicalRootToTheLastBits) {
  for (const Extended win_rate : {51.0L, 55.0L, 60.0L, 75.0L, 99.0L, 50.001L}) {
    const RuinWalk walk = AmountWalk(win_rate, 10, 10, 200);
    const Extended root = (1 - walk.p) / walk.p;
    const RuinBaseBracket x = TrueRuinBase(walk);
    EXPECT_LT(x.lower, root) << static_cast<double>(win_rate);
    EXPECT_GT(x.upper, root) << static_cast<double>(win_rate);
    const Extended slope = 2 * walk.p * root - 1;
    EXPECT_LE(x.upper - x.lower, 1e-16L / std::fabs(slope)) << static_cast<double>(win_rate);
  }
  EXPECT_EQ(TrueRuinBase(AmountWalk(50, 10, 10, 200)).upper, 1);  // no edge
}

// The page's Upper at 51 ％, 1 against 1, from 20 lies below the true
// probability, (49/51)^20; the true bracket holds it.
TEST(TrueRuinBase, TheTrueBracketHoldsWhatThePagesMisses) {
  const RuinWalk walk = AmountWalk(51, 1, 1, 20);
  const Extended truth = 100 * std::pow((1 - walk.p) / walk.p, 20);
  const RuinBounds page = CalcFixedAmount(FixedAmountEntries{51, 1, 1, 20}).Bounds();
  const RuinBounds proven = TrueRuinEver(walk);
  EXPECT_LT(page.Upper, truth);
  EXPECT_GE(proven.Upper, truth);
  EXPECT_LT(proven.Lower, truth);
  EXPECT_LE(proven.Upper - truth, 1e-13L * truth);
}

}  // namespace
}  // namespace tovek::planning
