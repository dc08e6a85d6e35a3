// SPDX-License-Identifier: MIT
// The terms of a ruin line as the user typed them, and the ties they
// decide: a tie of decimals that their binary roundings miss, and a tie of
// the fixed-ratio walk's logarithms.
#include "planning/ruin_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "planning/typed_entries.h"

namespace tovek::planning {
namespace {

std::string Text(const Rational& r) { return r.numerator.str() + "/" + r.denominator.str(); }

TEST(LineTerm, AnEntryIsTheDecimalTyped) {
  const struct {
    const char* text;
    const char* exact;
  } rows[] = {
      {"0.12", "3/25"},  {"012", "12/1"},   {"00.50", "1/2"},  {"1.5e3", "1500/1"},
      {"-0.3", "-3/10"}, {"-0.0", "0/1"},   {".5", "1/2"},     {"25e-2", "1/4"},
  };
  for (const auto& row : rows) {
    const LineTerm term = LineTerm::OfEntry(row.text);
    EXPECT_EQ(Text(term.exact()), row.exact) << row.text;
    EXPECT_EQ(term.value(), std::stold(row.text)) << row.text;
  }
  const LineTerm tiny = LineTerm::OfEntry("1e-4000");
  EXPECT_EQ(tiny.exact().numerator, 1);
  EXPECT_EQ(tiny.exact().denominator, boost::multiprecision::pow(ExactInteger(10), 4000));
}

TEST(LineTerm, AnExtendedRealIsItsBinaryValue) {
  EXPECT_EQ(Text(LineTerm(0.75L).exact()), "3/4");
  EXPECT_EQ(Text(LineTerm(-6.0L).exact()), "-6/1");
  // The extended 0.1 is not a tenth.
  EXPECT_EQ(LineTerm(0.1L).exact().denominator, ExactInteger(1) << 67);
}

TEST(LineTerm, ALogarithmIsCloseInRelativeTerms) {
  EXPECT_NEAR(static_cast<double>(LineTerm::LogOf({3, 2}).value() / std::log(1.5L) - 1), 0, 0x1p-58);
  EXPECT_NEAR(static_cast<double>(LineTerm::LogOf({ExactInteger(1) << 300, 3}).value() /
                                      (300 * std::log(2.0L) - std::log(3.0L)) -
                                  1),
              0, 0x1p-58);
  // Near 1 the excess keeps its digits: ln(1 + 10^-30) = 10^-30 − 5·10^-61.
  const ExactInteger big = boost::multiprecision::pow(ExactInteger(10), 30);
  EXPECT_NEAR(static_cast<double>(LineTerm::LogOf({big + 1, big}).value() / 1e-30L - 1), 0, 0x1p-58);
  EXPECT_EQ(LineTerm::LogOf({7, 7}).value(), 0);
}

// Ruined after `wins` and `losses`: losses·step ≥ wins·rise + depth.
struct DecimalRow {
  const char *step, *rise, *depth;
  std::uint64_t wins, losses;
  bool ruined;
};

TEST(RuinLine, DecidesTiesOnTheDecimalsTyped) {
  const DecimalRow rows[] = {
      // within 300 fixed-amount 80 0.3 1 2: 5·1 = 10·0.3 + 2, where the
      // extended 0.3 lies above 0.3.
      {"1", "0.3", "2", 10, 5, true},
      {"1", "0.3", "2", 11, 5, false},
      {"0.1", "0.3", "0.3", 0, 3, true},  // 3·0.1 = 0.3, which the extended reals miss
      // drawdown 10 100 fixed-amount 55 1.2 1 20, and a tenth of it: 26
      // losses against 5 wins from 20, 2.6 from 2.
      {"1", "1.2", "20", 5, 26, true},
      {"1", "1.2", "20", 5, 25, false},
      {"0.1", "0.12", "2", 5, 26, true},
      {"0.1", "0.12", "2", 5, 25, false},
      {"1e-4000", "1e-4000", "3e-4000", 1, 4, true},
      {"1e-4000", "1e-4000", "3e-4000", 2, 4, false},
  };
  for (const DecimalRow& row : rows) {
    const RuinLine line(LineTerm::OfEntry(row.step), LineTerm::OfEntry(row.rise), LineTerm::OfEntry(row.depth));
    EXPECT_EQ(line.Ruined(row.wins, row.losses), row.ruined)
        << row.step << " " << row.rise << " " << row.depth << " " << row.wins << " " << row.losses;
  }
}

TEST(RuinLine, DecidesTheFixedRatioCapitalAgainstTheThresholdExactly) {
  // 60 1 20 100 64: a win ×1.2, a loss ×0.8.
  const FixedRatioTerms terms{LineTerm::OfEntry("1"), LineTerm::OfEntry("20"), LineTerm::OfEntry("100"),
                              LineTerm::OfEntry("64")};
  const RuinLine line = RuinLineOf(terms);
  EXPECT_TRUE(line.Ruined(0, 2));   // 64 ≤ 64
  EXPECT_FALSE(line.Ruined(0, 1));  // 80
  EXPECT_TRUE(line.Ruined(1, 3));   // 61.44
  EXPECT_FALSE(line.Ruined(1, 2));  // 76.8
  EXPECT_NEAR(static_cast<double>(line.Rise()), std::log(1.2) / -std::log(0.8), 1e-15);
  EXPECT_NEAR(static_cast<double>(line.Depth()), 2, 1e-15);
  // 10 1 50 100 25: a loss halves, a win ×1.5; two losses reach 25 and
  // every win is undone by no count of losses but its own.
  const RuinLine halves = RuinLineOf(
      {LineTerm::OfEntry("1"), LineTerm::OfEntry("50"), LineTerm::OfEntry("100"), LineTerm::OfEntry("25")});
  EXPECT_TRUE(halves.Ruined(0, 2));
  EXPECT_FALSE(halves.Ruined(1, 2));  // 37.5
  EXPECT_TRUE(halves.Ruined(2, 4));   // 14.0625
}

TEST(RuinLine, DecidesANearTieOfLogarithmsOnTheWholeNumbers) {
  // 5·ln 2 − 3·ln 3 = ln(32/27): a depth a part in 10^25 on either side
  // of it is closer than the extended reals can tell.
  const ExactInteger part = boost::multiprecision::pow(ExactInteger(10), 25);
  const LineTerm two = LineTerm::LogOf({2, 1}), three = LineTerm::LogOf({3, 1});
  const auto depth = [&](int side) { return LineTerm::LogOf({32 * (part + side), 27 * part}); };
  EXPECT_TRUE(RuinLine(two, three, depth(0)).Ruined(3, 5));
  EXPECT_TRUE(RuinLine(two, three, depth(-1)).Ruined(3, 5));
  EXPECT_FALSE(RuinLine(two, three, depth(+1)).Ruined(3, 5));
  EXPECT_FALSE(RuinLine(two, three, depth(0)).Ruined(4, 5));
}

}  // namespace
}  // namespace tovek::planning
