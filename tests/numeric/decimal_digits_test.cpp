// SPDX-License-Identifier: MIT
#include "numeric/decimal_digits.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <string>

namespace tovek::numeric {
namespace {

// Pins two routes to a string of digits and a decimal exponent: ScientificDigits reads them from
// text, DigitsOf rounds an Extended to a given count. In both, the exponent is that of the first
// digit, so "12" with -1 is 0.12. The last test repeats DigitsOf in other rounding modes and wants
// the same digits.
struct TextCase {
  const char* text;
  const char* digits;
  int exponent;
};

TEST(DecimalDigits, ReadsEveryScientificText) {
  const TextCase cases[] = {
      {"1.2345e+06", "12345", 6},  // to_chars's '+', which from_chars refuses
      {"-7e-3", "7", -3},          // the sign is the caller's
      {"9.99e+4931", "999", 4931},
      {"3.6451995318824746e-4951", "36451995318824746", -4951},
      {"1.00000000000000e+00", "100000000000000", 0},  // Boost's form, zeros kept
      {"0e+00", "0", 0},
      {"5", "5", 0},  // no exponent
  };
  for (const TextCase& c : cases) {
    // Digits are compared as text, so kept zeros count: "1" would not do for "100000000000000".
    const SignificantDigits d = ScientificDigits(c.text);
    EXPECT_EQ(d.digits, c.digits) << c.text;
    EXPECT_EQ(d.exponent, c.exponent) << c.text;
  }
}

TEST(DecimalDigits, RoundsToNearestTiesToEvenAtTheEdges) {
  struct Case {
    Extended value;
    int count;
    const char* digits;
    int exponent;
  };
  // At 6 digits 999999.5 lies midway between 999999 and 1000000; the even one wins, and the
  // exponent goes from 5 to 6.
  const Case cases[] = {
      {0.125L, 2, "12", -1},  // a tie: to the even digit
      {0.375L, 2, "38", -1},
      {999999.5L, 6, "100000", 6},  // the carry moves the exponent
      {1, 1, "1", 0},
      {std::numeric_limits<Extended>::max(), 6, "118973", 4932},
      {std::numeric_limits<Extended>::denorm_min(), 5, "36452", -4951},
      {std::numeric_limits<Extended>::min(), 3, "336", -4932},
      {0.1L, 21, "100000000000000000001", -1},  // 0.1L's binary error shows
  };
  for (const Case& c : cases) {
    const SignificantDigits d = DigitsOf(c.value, c.count);
    EXPECT_EQ(d.digits, c.digits) << c.digits;
    EXPECT_EQ(d.exponent, c.exponent) << c.digits;
  }
  const SignificantDigits sixty = DigitsOf(1.0L / 3, 60);
  EXPECT_EQ(sixty.digits.size(), 60u);
  // The Extended nearest 1/3 leaves the run of threes after 19 digits, so only those are compared.
  EXPECT_EQ(sixty.digits.substr(0, 19), "3333333333333333333");
}

TEST(DecimalDigits, OweNothingToTheCallersRoundingMode) {
  const Extended values[] = {1.0L / 3, 2.0L / 3, 0.125L, 1e-4000L, 7e4000L};
  for (const Extended v : values) {
    const SignificantDigits nearest = DigitsOf(v, 18);
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
      std::fesetround(mode);
      const SignificantDigits other = DigitsOf(v, 18);
      // Back to nearest before the checks, and before the next value's reference digits are made.
      std::fesetround(FE_TONEAREST);
      EXPECT_EQ(other.digits, nearest.digits) << nearest.digits << " in mode " << mode;
      EXPECT_EQ(other.exponent, nearest.exponent);
    }
  }
}

}  // namespace
}  // namespace tovek::numeric
