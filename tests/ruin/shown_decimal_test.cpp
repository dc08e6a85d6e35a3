// SPDX-License-Identifier: MIT
#include "ruin/shown_decimal.h"

#include <gtest/gtest.h>

namespace tovek {
namespace {

// Both helpers fix the separator at '.', so the expected texts in the first test depend on
// rounding alone.
std::string Up(Extended v) { return ShownText(RoundUp(v), '.'); }
std::string Down(Extended v) { return ShownText(RoundDown(v), '.'); }

TEST(ShownDecimal, RoundsInTheSafeDirection) {
  EXPECT_EQ(Up(113.57840L), "113.579");
  EXPECT_EQ(Down(113.57840L), "113.578");
  EXPECT_EQ(Up(2), "2");  // exact: no rounding either way
  EXPECT_EQ(Down(2), "2");
  EXPECT_EQ(Up(999999.5L), "1000000");    // the carry moves the exponent
  EXPECT_EQ(Up(0.000123456789L), "0.000123457");
  EXPECT_EQ(Down(0.000123456789L), "0.000123456");
  EXPECT_EQ(Up(0x1p100L), "1.26766e30");  // 2^100 = 1.2676506…e30
  EXPECT_EQ(Down(0x1p100L), "1.26765e30");
  // The excess lies beyond the sixth significant digit, yet rounding up still adds a whole unit
  // there: 1.00000 becomes 1.00001.
  EXPECT_EQ(Up(1.0000001e-7L), "1.00001e-7");
}

TEST(ShownDecimal, NeighboursAreOneUnitOfTheLastDigitAway) {
  EXPECT_EQ(ShownText(NextLower(RoundUp(113.5784L)), '.'), "113.578");
  EXPECT_EQ(ShownText(NextHigher(RoundDown(113.5784L)), '.'), "113.579");
  // 100000 is already exact in six digits; below a power of ten the last digit is worth 0.1
  // instead of 1.
  EXPECT_EQ(ShownText(NextLower(RoundUp(100000)), '.'), "99999.9");  // one place down
  EXPECT_EQ(ShownText(NextHigher(RoundUp(99999.9L)), '.'), "100000");
}

TEST(ShownDecimal, TheSeparatorStandsForThePoint) {
  EXPECT_EQ(ShownText(RoundUp(113.5784L), ','), "113,579");
  // The exponent form takes the separator too, and trailing zeros are dropped.
  EXPECT_EQ(ShownText(RoundUp(2.5e20L), ','), "2,5e20");
}

}  // namespace
}  // namespace tovek
