// SPDX-License-Identifier: MIT
#include "numeric/normal_z.h"

#include <gtest/gtest.h>

namespace tovek::numeric {
namespace {

TEST(NormalZ, IsTheFigureEveryIntervalHasShown) {
  // The 95 ％ z that within's, drawdown's and history's intervals were
  // computed with: any other double changes their answers.
  EXPECT_EQ(Z95(), 1.959963984540054);
  EXPECT_EQ(TwoSidedZ(0.95), Z95());
}

TEST(NormalZ, MatchesTheNormalsKnownQuantiles) {
  EXPECT_NEAR(TwoSidedZ(0.99), 2.5758293035489004, 1e-15);
  EXPECT_NEAR(TwoSidedZ(0.6826894921370859), 1.0, 1e-14);  // P(|Z| ≤ 1)
  EXPECT_NEAR(TwoSidedZ(0.5), 0.6744897501960817, 1e-15);
  EXPECT_LT(TwoSidedZ(0.9), TwoSidedZ(0.95));
}

}  // namespace
}  // namespace tovek::numeric
