// SPDX-License-Identifier: MIT
#include "planning/win_rate_doubt.h"

#include <gtest/gtest.h>

#include "ruin/errors.h"

#include <cmath>

#include "ruin/fixed_amount.h"

namespace tovek::planning {
namespace {

// The ends of the interval that are known in closed form: with no win the
// upper end is 1 − (α/2)^(1/N), with every bet won the lower end is
// (α/2)^(1/N), and k = N/2 is symmetric about one half.
TEST(ClopperPearson, EndsKnownInClosedForm) {
  for (const Extended bets : {1.0L, 10.0L, 50.0L, 1000.0L}) {
    for (const Extended confidence : {0.9L, 0.95L, 0.99L}) {
      SCOPED_TRACE(::testing::Message() << static_cast<double>(bets) << " at "
                                        << static_cast<double>(confidence));
      const Extended alpha = 1 - confidence;
      const WinRateInterval none = ClopperPearson(0, bets, confidence);
      EXPECT_EQ(none.lower, 0);
      EXPECT_NEAR(static_cast<double>(none.upper),
                  static_cast<double>(1 - std::pow(alpha / 2, 1 / bets)), 1e-15);
      const WinRateInterval all = ClopperPearson(bets, bets, confidence);
      EXPECT_NEAR(static_cast<double>(all.lower), static_cast<double>(std::pow(alpha / 2, 1 / bets)),
                  1e-15);
      EXPECT_EQ(all.upper, 1);
      const WinRateInterval half = ClopperPearson(bets / 2, bets, confidence);
      EXPECT_NEAR(static_cast<double>(half.lower + half.upper), 1, 1e-15);
    }
  }
}

TEST(WinRateDoubt, RuinAcrossTheIntervalAndTheBetsToTrustTheEdge) {
  // 60 wins in 100 even-money bets: break-even is 1/2.
  const auto a = std::get<DoubtAnswer>(WinRateDoubt(FixedAmountEntries{0, 10, 10, 200}, 60, 100, 0.95L));
  EXPECT_EQ(a.ruin_lower,
            CalcFixedAmount(FixedAmountEntries{100 * a.interval.upper, 10, 10, 200}).Bounds().Lower);
  EXPECT_FALSE(a.lower_end_has_edge);  // the lower end is about 49.7 ％
  EXPECT_EQ(a.ruin_upper, 100);
  ASSERT_EQ(a.bets_to_trust.kind, TrustKind::Bets);
  const auto n = static_cast<Extended>(a.bets_to_trust.bets);
  EXPECT_GT(ClopperPearson(0.6L * n, n, 0.95L).lower, 0.5L);
  EXPECT_LE(ClopperPearson(0.6L * (n - 1), n - 1, 0.95L).lower, 0.5L);

  // 600 in 1000: the edge holds at the lower end, and the bracket there is
  // the upper bound of ruin.
  const auto b = std::get<DoubtAnswer>(WinRateDoubt(FixedAmountEntries{0, 10, 10, 200}, 600, 1000, 0.95L));
  EXPECT_TRUE(b.lower_end_has_edge);
  EXPECT_EQ(b.ruin_upper,
            CalcFixedAmount(FixedAmountEntries{100 * b.interval.lower, 10, 10, 200}).Bounds().Upper);
  EXPECT_LT(b.ruin_lower, b.ruin_upper);

  // The interval shown in ％ holds the win rates the brackets were computed at.
  EXPECT_EQ(b.ruin_lower, CalcFixedAmount(FixedAmountEntries{b.interval_percent.upper, 10, 10, 200}).Bounds().Lower);
  EXPECT_EQ(b.ruin_upper, CalcFixedAmount(FixedAmountEntries{b.interval_percent.lower, 10, 10, 200}).Bounds().Upper);
  EXPECT_GT(b.interval_percent.lower, 56.8L);  // 56.89 to 63.06
  EXPECT_LT(b.interval_percent.upper, 63.1L);
}

TEST(WinRateDoubt, NoEdgeAtTheMeasuredRateIsSaidPlainly) {
  const auto a = std::get<DoubtAnswer>(WinRateDoubt(FixedAmountEntries{0, 10, 10, 200}, 45, 100, 0.95L));
  EXPECT_EQ(a.bets_to_trust.kind, TrustKind::Never);
  EXPECT_EQ(a.ruin_upper, 100);
}

// An edge of 10^-6 takes some 9.6·10^11 bets to trust: the search runs up
// to its cap, which lies beyond that, and past the cap says it stopped.
TEST(WinRateDoubt, TheSearchForTheBetsToTrustRunsToItsCap) {
  const auto thin = std::get<DoubtAnswer>(
      WinRateDoubt(FixedAmountEntries{0, 10, 10, 200}, 500001, 1000000, 0.95L));
  ASSERT_EQ(thin.bets_to_trust.kind, TrustKind::Bets);
  EXPECT_GT(thin.bets_to_trust.bets, 900'000'000'000u);
  EXPECT_LT(thin.bets_to_trust.bets, kMostBets);
  const auto n = static_cast<Extended>(thin.bets_to_trust.bets);
  const Extended rate = 500001.0L / 1000000;
  EXPECT_GT(ClopperPearson(rate * n, n, 0.95L).lower, 0.5L);
  EXPECT_LE(ClopperPearson(rate * (n - 1), n - 1, 0.95L).lower, 0.5L);

  const auto thinner = std::get<DoubtAnswer>(
      WinRateDoubt(FixedAmountEntries{0, 10, 10, 200}, 5000001, 10000000, 0.95L));
  EXPECT_EQ(thinner.bets_to_trust.kind, TrustKind::BeyondCap);
}

// Boost's errors arrive as the calculation's, with Boost's own reason.
TEST(WinRateDoubt, BoostErrorsKeepTheirReason) {
  try {
    ClopperPearson(5, 10, 2);  // a confidence above 1: a probability below 0
    FAIL() << "no error";
  } catch (const EMathError& e) {
    EXPECT_EQ(e.Message(),
              "Boost.Math: boost::math::ibeta_inv<long double>(long double,long double,long double): "
              "Argument p outside the range [0,1] in the incomplete beta function inverse (got p=-0.5).");
  }
}

TEST(WinRateDoubt, Refusals) {
  const auto message = [](Extended wins, Extended bets, Extended confidence) {
    const DoubtOrRefusal r = WinRateDoubt(FixedAmountEntries{0, 10, 10, 200}, wins, bets, confidence);
    return std::holds_alternative<RuinRefusal>(r) ? std::get<RuinRefusal>(r).Message
                                                  : std::string_view("an answer");
  };
  EXPECT_EQ(message(1, 0, 0.95L), "賭けの回数が不正です");
  EXPECT_EQ(message(1, 2.5L, 0.95L), "賭けの回数が不正です");
  EXPECT_EQ(message(11, 10, 0.95L), "勝ちの回数が不正です");
  EXPECT_EQ(message(-1, 10, 0.95L), "勝ちの回数が不正です");
  EXPECT_EQ(message(5, 10, 1), "信頼水準が不正です");
  EXPECT_EQ(std::get<RuinRefusal>(WinRateDoubt(FixedAmountEntries{0, 0, 10, 200}, 5, 10, 0.95L)).Message,
            "利益・損失の値が不正です");
}

}  // namespace
}  // namespace tovek::planning
