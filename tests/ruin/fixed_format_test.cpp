// SPDX-License-Identifier: MIT
#include "ruin/fixed_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "separator_scope.h"
#include "support/test_names.h"

namespace tovek {
namespace {

// Checks the text that FormatRuinPercent gives for extended reals, first through tables, then
// against a second routine, then with another decimal separator. Each table row travels as a
// FormatCase through the one parameterized test, and its value supplies the row's name, which
// GoogleTest needs to be unique within a suite. The separator is not an argument of the formatter
// but state outside the call, so the last test sets it before formatting.
struct FormatCase {
  long double value;
  const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << test_support::RowName(c.value) << " as " << c.text;
}

// Named by the value, for several values give the same text.
std::string ValueName(const ::testing::TestParamInfo<FormatCase>& row) {
  return test_support::RowName(row.param.value);
}

class FixedFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FixedFormat, Text) { EXPECT_EQ(FormatRuinPercent(GetParam().value), GetParam().text); }

#define ROWS(...) ::testing::Values(__VA_ARGS__)

// A carry can lengthen the number: 999.995 has six digits, rounds at five to 1000.0 and is then
// padded to three decimals. With 99999.5 the carry reaches 100000, which already takes the
// exponent form.
INSTANTIATE_TEST_SUITE_P(Carrying, FixedFormat,
                         ROWS(FormatCase{100, "100.000"},
                              // The extended real lies just below 99.9995, but the
                              // sixth digit of its 18-digit form is 5.
                              FormatCase{99.9995L, "100.000"},
                              FormatCase{999.995L, "1000.000"},
                              FormatCase{9.999949L, "10.000"},
                              FormatCase{99999.5L, "1E5"}),
                         ValueName);

INSTANTIATE_TEST_SUITE_P(HalfUp, FixedFormat,
                         ROWS(FormatCase{99.99949L, "99.999"},
                              FormatCase{12.34567L, "12.346"},
                              FormatCase{12.3455L, "12.346"},
                              FormatCase{0.0125L, "0.013"},
                              FormatCase{0.0005L, "0.001"},
                              FormatCase{0.0300728749L, "0.030"},
                              FormatCase{0.0200485835L, "0.020"}),
                         ValueName);

INSTANTIATE_TEST_SUITE_P(FiveSignificantDigits, FixedFormat,
                         ROWS(FormatCase{123.4567L, "123.460"},
                              FormatCase{1234.56L, "1234.600"},
                              FormatCase{99999.4L, "99999.000"},
                              FormatCase{123456, "1.2346E5"},
                              FormatCase{1e6L, "1E6"},
                              FormatCase{-123456, "-1.2346E5"},
                              FormatCase{LDBL_MAX, "1.1897E4932"}),
                         ValueName);

// The sign is decided after rounding: -0.0004 rounds to zero and loses its minus.
INSTANTIATE_TEST_SUITE_P(RoundingResultZero, FixedFormat,
                         ROWS(FormatCase{0.00049L, "0.000"},
                              FormatCase{0, "0.000"},
                              FormatCase{-0.0L, "0.000"},
                              FormatCase{1.0E-20L, "0.000"},
                              FormatCase{-0.0004L, "0.000"},
                              FormatCase{LDBL_MIN, "0.000"},
                              FormatCase{LDBL_TRUE_MIN, "0.000"}),  // subnormal
                         ValueName);

// Halves round away from zero on this side too: -0.0005 gives -0.001, not zero.
INSTANTIATE_TEST_SUITE_P(Negative, FixedFormat,
                         ROWS(FormatCase{-0.0005L, "-0.001"},
                              FormatCase{-12.34567L, "-12.346"}),
                         ValueName);

// Infinity keeps its sign, while a NaN gives the same text with either sign.
INSTANTIATE_TEST_SUITE_P(Special, FixedFormat,
                         ROWS(FormatCase{std::numeric_limits<long double>::infinity(), "INF"},
                              FormatCase{-std::numeric_limits<long double>::infinity(), "-INF"},
                              FormatCase{std::numeric_limits<long double>::quiet_NaN(), "NAN"},
                              FormatCase{-std::numeric_limits<long double>::quiet_NaN(), "NAN"}),
                         ValueName);

// The short way from the bits must give what the 18-digit form gives, above
// all at the halves where the rounding turns: every k/2000 in (0, 100) and
// its neighbours a few units in the last place away, and random patterns.
TEST(FixedFormatShortWay, AgreesWithThe18DigitFormEverywhere) {
  int checked = 0;
  for (int k = 1; k < 200000; ++k) {
    // The step is 0.0005, so odd k fall on a half of the third decimal (k = 25 is 0.0125) and even
    // k on a whole thousandth.
    Extended v = static_cast<Extended>(k) / 2000;
    for (int i = 0; i < 3; ++i) v = std::nextafter(v, Extended{0});
    // Starting three steps below k/2000, the seven passes cover it and three neighbours on either
    // side.
    for (int i = 0; i < 7; ++i, v = std::nextafter(v, Extended{100})) {
      // ASSERT leaves the test at the first mismatch, so a broken rounding does not print a
      // failure for each value.
      ASSERT_EQ(FormatRuinPercent(v), FormatRuinPercentByDigits(v)) << static_cast<double>(v);
      ++checked;
    }
  }
  // The fixed seed repeats the same patterns on every run, so a failure can be reproduced.
  std::mt19937_64 bits(12345);
  for (int i = 0; i < 200000; ++i) {
    // Exponents from 2^-80 to 2^7, every mantissa with its integer bit.
    const std::uint64_t mantissa = bits() | (std::uint64_t{1} << 63);
    // 16383 is the exponent bias and the remainder runs from 0 to 87. The sum stays below 2^15,
    // which leaves the sign bit clear, so these values are all positive.
    const auto exponent = static_cast<std::uint16_t>(16383 - 80 + bits() % 88);
    Extended v = 0;
    // An x87 extended holds its mantissa in the low eight bytes and the sign and exponent in the
    // next two.
    std::memcpy(&v, &mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &exponent, 2);
    ASSERT_EQ(FormatRuinPercent(v), FormatRuinPercentByDigits(v)) << static_cast<double>(v);
    ++checked;
  }
  // Proves that neither loop was cut short: 1,399,993 values near the steps plus 200,000 random
  // ones.
  EXPECT_EQ(checked, 199999 * 7 + 200000);
}

TEST(FixedFormatSeparator, CommaStandsForThePoint) {
  SeparatorScope comma(',');
  EXPECT_EQ(FormatRuinPercent(12.34567L), "12,346");
  // This is one hundred with three decimals, not a grouped hundred thousand.
  EXPECT_EQ(FormatRuinPercent(100), "100,000");
  EXPECT_EQ(FormatRuinPercent(123456), "1,2346E5");
  EXPECT_EQ(FormatRuinPercent(0), "0,000");
}

}  // namespace
}  // namespace tovek
