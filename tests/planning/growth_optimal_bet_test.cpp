// SPDX-License-Identifier: MIT
#include "planning/growth_optimal_bet.h"

#include <gtest/gtest.h>

namespace tovek::planning {
namespace {

// The entries carry a bet rate of 0 because the rate is what the call works out: the 10 comes from
// the win rate and the ratio alone.
TEST(GrowthOptimalBet, KellyRateAndTheBracketsAtItAndAtHalf) {
  // 100 · (0.4 − 0.6/2) = 10.
  const auto a = std::get<GrowthOptimalAnswer>(GrowthOptimalBet(FixedRatioEntries{40, 2, 0, 300, 50}));
  EXPECT_NEAR(static_cast<double>(a.bet_rate), 10, 1e-15);
  // Recomputed at a.bet_rate, not at a literal 10: the rate is only known to be within 1e-15 of
  // 10, while the bounds below must match to the last bit.
  const RuinBounds at = CalcFixedRatio(FixedRatioEntries{40, 2, a.bet_rate, 300, 50}).Bounds();
  EXPECT_EQ(a.at_rate.Bounds().Lower, at.Lower);
  EXPECT_EQ(a.at_rate.Bounds().Upper, at.Upper);
  const RuinBounds half = CalcFixedRatio(FixedRatioEntries{40, 2, a.bet_rate / 2, 300, 50}).Bounds();
  EXPECT_EQ(a.at_half_rate.Bounds().Upper, half.Upper);
  // The half rate shown is the one its bracket was computed at.
  EXPECT_EQ(a.half_rate, a.bet_rate / 2);
  const RuinBounds at_shown_half = CalcFixedRatio(FixedRatioEntries{40, 2, a.half_rate, 300, 50}).Bounds();
  EXPECT_EQ(a.at_half_rate.Bounds().Lower, at_shown_half.Lower);
  EXPECT_EQ(a.at_half_rate.Bounds().Upper, at_shown_half.Upper);
  EXPECT_LT(a.at_half_rate.Bounds().Upper, a.at_rate.Bounds().Upper);  // half Kelly is safer
}

TEST(GrowthOptimalBet, NoPositiveGrowthIsSaidPlainly) {
  for (const FixedRatioEntries& e : {FixedRatioEntries{30, 2, 0, 300, 50},    // 0.3 − 0.7/2 < 0
                                    FixedRatioEntries{50, 1, 0, 300, 50}}) {  // exactly 0
    const GrowthOptimalOrRefusal result = GrowthOptimalBet(e);
    // Stops here if an answer came back, since std::get on the next line would throw.
    ASSERT_TRUE(std::holds_alternative<RuinRefusal>(result));
    EXPECT_EQ(std::get<RuinRefusal>(result).Message, "成長率が正になる賭け率はありません");
  }
  // A ratio of 0 would be the divisor in 0.4 − 0.6/0, so it is refused as an invalid entry, with a
  // different message from that for no growth.
  EXPECT_EQ(std::get<RuinRefusal>(GrowthOptimalBet(FixedRatioEntries{40, 0, 0, 300, 50})).Message,
            "勝率 または 利益/損失 の値が不正です");
}

}  // namespace
}  // namespace tovek::planning
