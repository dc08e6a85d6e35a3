// SPDX-License-Identifier: MIT
// The ruin base to the last bits, proven by the polynomial's signs.
#include "planning/true_ruin_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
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

// Near break-even, with n in the hundreds of millions, against the root
// found by bisection in 100 digits: the true bracket's ends lie within
// 10^-12 of x^(n+1) and x^n, and hold them.
TEST(TrueRuinEver, NearBreakEvenTheEndsAreThePowersOfTheRoot) {
  using Fine = boost::multiprecision::cpp_bin_float_100;
  const auto ratio = [](Extended win_rate, Extended multiple, Extended bet_rate, Extended capital, Extended threshold) {
    FloatingPointModeGuard mode;
    return std::get<RuinWalk>(FixedRatioWalk({win_rate, multiple, bet_rate, capital, threshold}));
  };
  const RuinWalk walks[] = {
      ratio(50.000001L, 1, 1.10735e-6L, 300, 50), ratio(50.000001L, 1, 5e-7L, 300, 50),
      ratio(40.0001L, 1.5L, 1e-4L, 300, 50),      AmountWalk(50.00001L, 1, 1, 1e6L),
      AmountWalk(50.001L, 10, 10, 200),           AmountWalk(60, 10, 10, 200),
  };
  for (const RuinWalk& walk : walks) {
    SCOPED_TRACE(std::to_string(static_cast<double>(walk.n)));
    ASSERT_LT(RuinBase(walk.p, walk.r), 1);  // an edge, however small
    const Fine p(walk.p), r1 = Fine(walk.r) + 1;
    const auto f = [&](const Fine& x) { return p * exp(r1 * log(x)) - x + (1 - p); };
    // f > 0 below the root, < 0 between it and the minimum.
    Fine lo = 0, hi = exp(-log(p * r1) / Fine(walk.r));
    for (int i = 0; i < 340; ++i) {
      const Fine mid = (lo + hi) / 2;
      (f(mid) > 0 ? lo : hi) = mid;
    }
    const Fine x = (lo + hi) / 2;
    const auto low = static_cast<Extended>(100 * exp((Fine(walk.n) + 1) * log(x)));
    const auto high = static_cast<Extended>(100 * exp(Fine(walk.n) * log(x)));
    const RuinBounds proven = TrueRuinEver(walk);
    EXPECT_LE(proven.Lower, low);
    EXPECT_GE(proven.Upper, high);
    EXPECT_LE(low - proven.Lower, 1e-12L * low);
    EXPECT_LE(proven.Upper - high, 1e-12L * high);
  }
}

}  // namespace
}  // namespace tovek::planning
