// SPDX-License-Identifier: MIT
// The stake model of a history: two multiples are the fixed-ratio page's
// walk, and the growth-optimal rate zeroes the slope, as Kelly's formula
// says for two values.
#include "history/stake_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "planning/true_ruin_base.h"
#include "ruin/fixed_ratio.h"
#include "ruin/floating_point_mode.h"

namespace tovek::history {
namespace {

// The values go in ascending order, so the loss count is passed first, the reverse of the
// parameters: Multiples(2, 2, 3) is three losses of −1 and two wins of +2.
GroupedResults Multiples(Extended ratio, std::uint64_t wins, std::uint64_t losses) {
  return FromGroups({-1, ratio}, {losses, wins});
}

// Winning R times the stake or losing it, at 100·wins/(wins + losses) ％.
TEST(StakeRuinEver, TwoMultiplesGiveThePagesWalk) {
  const struct {
    Extended ratio, bet_rate, capital, threshold;
    std::uint64_t wins, losses;
  } table[] = {{2, 5, 300, 50, 2, 3}, {1, 10, 100, 50, 3, 2}, {1.5L, 2, 1000, 100, 11, 9}, {4, 20, 50, 10, 2, 3}};
  for (const auto& row : table) {
    SCOPED_TRACE(std::to_string(static_cast<double>(row.ratio)) + " at " + std::to_string(static_cast<double>(row.bet_rate)));
    // Set before the win rate is worked out, so its rounding and both bounds share one mode.
    FloatingPointModeGuard mode;
    const Extended win_rate = 100 * static_cast<Extended>(row.wins) / static_cast<Extended>(row.wins + row.losses);
    // The page takes percentages, here 40 for 2 wins in 5. A row it refuses would make std::get
    // throw below.
    const WalkOrRefusal walk = FixedRatioWalk({win_rate, row.ratio, row.bet_rate, row.capital, row.threshold});
    const RuinBounds page = planning::TrueRuinEver(std::get<RuinWalk>(walk));
    // The history side takes the rate as a fraction: 5 ％ goes in as 0.05.
    const RuinBounds history = StakeRuinEver(Multiples(row.ratio, row.wins, row.losses), row.bet_rate / 100,
                                             row.capital, row.threshold);
    // Dividing the bounds makes the tolerance relative, so a tiny ruin is held as tightly as a
    // large one.
    EXPECT_NEAR(static_cast<double>(history.Upper / page.Upper), 1, 1e-14);
    EXPECT_NEAR(static_cast<double>(history.Lower / page.Lower), 1, 1e-14);
  }
}

TEST(GrowthOptimalRate, ZeroesTheSlopeAndAgreesWithKellyForTwoValues) {
  FloatingPointModeGuard mode;
  for (const auto& [ratio, wins, losses] : {std::tuple{2.0L, 2u, 3u}, {1.0L, 3u, 2u}, {3.0L, 1u, 2u}}) {
    const GroupedResults r = Multiples(ratio, wins, losses);
    const GrowthOptimalStake g = GrowthOptimalRate(r);
    ASSERT_EQ(g.kind, GrowthKind::Found);
    const Extended p = static_cast<Extended>(wins) / static_cast<Extended>(wins + losses);
    // Kelly's p − (1 − p)/R: ratio 2 with 2 wins and 3 losses gives 0.4 − 0.6/2 = 0.1.
    EXPECT_NEAR(static_cast<double>(g.rate), static_cast<double>(p - (1 - p) / ratio), 1e-15);
    EXPECT_LE(std::fabs(GrowthSlope(r, g.rate)), 1e-15L);
  }
  // Five values have no such short formula, so the slope's sign on either side of the rate shows
  // that growth peaks there.
  const GroupedResults mixed = FromGroups({-1, -0.5L, 0.25L, 1, 2.5L}, {3, 2, 4, 2, 1});
  const GrowthOptimalStake g = GrowthOptimalRate(mixed);
  ASSERT_EQ(g.kind, GrowthKind::Found);
  EXPECT_LE(std::fabs(GrowthSlope(mixed, g.rate)), 1e-15L);
  EXPECT_GT(GrowthSlope(mixed, g.rate * (1 - 1e-6L)), 0);
  EXPECT_LT(GrowthSlope(mixed, g.rate * (1 + 1e-6L)), 0);
}

TEST(GrowthOptimalRate, PlainKindsWithoutAnOptimumBelowTheWholeCapital) {
  FloatingPointModeGuard mode;
  EXPECT_EQ(GrowthOptimalRate(FromGroups({-1, 1}, {1, 1})).kind, GrowthKind::NoEdge);
  EXPECT_EQ(GrowthOptimalRate(FromGroups({0.5L, 1}, {1, 1})).kind, GrowthKind::NoLoss);
  // With everything staked the slope is still positive, 5/6 − 0.1/0.9 ≈ 0.72 over the two trades,
  // so no optimum lies below 1.
  EXPECT_EQ(GrowthOptimalRate(FromGroups({-0.1L, 5}, {1, 1})).kind, GrowthKind::AtLeastAll);
  // An empty history has its own kind in SolveRuinExponent, but here it counts as no edge.
  EXPECT_EQ(GrowthOptimalRate(FromGroups({}, {})).kind, GrowthKind::NoEdge);
}

}  // namespace
}  // namespace tovek::history
