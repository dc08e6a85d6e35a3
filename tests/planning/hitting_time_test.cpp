// SPDX-License-Identifier: MIT
// Ruin within a horizon for walks of whole steps, by the hitting-time
// theorem: against a plain program over the heights above ruin, at every
// bet of the curve, and over horizons far beyond any band of states.
#include "planning/hitting_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planning/ruin_within_exact.h"
#include "planning/true_ruin_base.h"
#include "planning/typed_entries.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"

namespace tovek::planning {
namespace {

struct WholeWalk {
  const char* name;
  RuinWalk walk;
  RuinLine line;
  std::uint64_t rise;   // k
  std::uint64_t depth;  // N: the losses that ruin from the start
};

WholeWalk Amount(const char* name, const char* rate, const char* win, const char* loss, const char* capital,
                 std::uint64_t k, std::uint64_t n) {
  FloatingPointModeGuard mode;
  const FixedAmountEntries e{std::stold(rate), std::stold(win), std::stold(loss), std::stold(capital)};
  return {name, std::get<RuinWalk>(FixedAmountWalk(e)),
          RuinLineOf(FixedAmountTerms{LineTerm::OfEntry(win), LineTerm::OfEntry(loss), LineTerm::OfEntry(capital)}),
          k, n};
}

WholeWalk Ratio(const char* name, const char* rate, const char* ratio, const char* bet, const char* capital,
                const char* threshold, std::uint64_t k, std::uint64_t n) {
  FloatingPointModeGuard mode;
  const FixedRatioEntries e{std::stold(rate), std::stold(ratio), std::stold(bet), std::stold(capital),
                            std::stold(threshold)};
  return {name, std::get<RuinWalk>(FixedRatioWalk(e)),
          RuinLineOf(FixedRatioTerms{LineTerm::OfEntry(ratio), LineTerm::OfEntry(bet), LineTerm::OfEntry(capital),
                                     LineTerm::OfEntry(threshold)}),
          k, n};
}

std::vector<WholeWalk> Walks() {
  return {
      Amount("EvenMoney", "60", "10", "10", "200", 1, 20),
      Amount("TwiceTheLossCapitalBetweenSteps", "45", "20", "10", "35", 2, 4),
      Amount("ThriceTheLossOneStepFromRuin", "30", "30", "10", "10", 3, 1),
      Amount("WithoutAnEdge", "48", "0.1", "0.1", "1.5", 1, 15),
      // 1 + 2·0.5 = 2 and 1 − 0.5 = 1/2: r = 1; 100/12.5 = 2^3.
      Ratio("FixedRatioDoubleOrHalf", "40", "2", "50", "100", "12.5", 1, 3),
      // 1 + 6·0.5 = 4 = (1/2)^-2, 100/30 between 2^1 and 2^2.
      Ratio("FixedRatioFourfoldOrHalf", "30", "6", "50", "100", "30", 2, 2),
  };
}

// P(ruin within t) for t = 1 … horizon, by moving the mass of every
// height above ruin one bet at a time.
std::vector<Extended> ByHeights(const WholeWalk& w, std::uint64_t horizon) {
  const Extended p = w.walk.p, q = 1 - p;
  std::vector<Extended> mass(w.depth + w.rise * horizon + 2, 0), next(mass.size());
  mass[w.depth] = 1;
  Extended ruined = 0;
  std::vector<Extended> within;
  for (std::uint64_t t = 0; t < horizon; ++t) {
    std::fill(next.begin(), next.end(), 0);
    for (std::size_t h = 1; h < mass.size(); ++h) {
      if (mass[h] == 0) continue;
      if (h + w.rise < next.size()) next[h + w.rise] += p * mass[h];
      if (h == 1) {
        ruined += q * mass[h];
      } else {
        next[h - 1] += q * mass[h];
      }
    }
    mass.swap(next);
    within.push_back(100 * ruined);
  }
  return within;
}

TEST(RuinWithinByHittingTime, ReadsTheWholeStepsOffTheLine) {
  for (const WholeWalk& w : Walks()) {
    SCOPED_TRACE(w.name);
    EXPECT_EQ(w.line.WholeRise(), w.rise);
    EXPECT_EQ(w.line.LossesToRuin(1000), w.depth);
  }
  // 1.2 and 1 are not whole steps of each other; 0.3 ≠ 0.1·3 in binary,
  // but is as typed.
  EXPECT_FALSE(RuinLine(LineTerm::OfEntry("1"), LineTerm::OfEntry("1.2"), LineTerm::OfEntry("20")).WholeRise());
  EXPECT_FALSE(RuinLine(0.1L, 0.3L, 2).WholeRise());
  EXPECT_EQ(RuinLine(LineTerm::OfEntry("0.1"), LineTerm::OfEntry("0.3"), 2).WholeRise(), 3u);
}

TEST(RuinWithinByHittingTime, AgreesWithTheHeightsAtEveryBet) {
  constexpr std::uint64_t kHorizon = 400;
  for (const WholeWalk& w : Walks()) {
    SCOPED_TRACE(w.name);
    const std::vector<Extended> expected = ByHeights(w, kHorizon);
    std::vector<CurvePoint> curve;
    const std::optional<ExactResult> r = RuinWithinByHittingTime(w.walk, w.line, {kHorizon}, &curve);
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(curve.size(), kHorizon);
    for (std::uint64_t t = 1; t <= kHorizon; ++t) {
      const CurvePoint& point = curve[t - 1];
      ASSERT_EQ(point.bets, t);
      // The plain program rounds too: a few units in the last place.
      const Extended slack = 1e-15L * expected[t - 1] + 1e-30L;
      EXPECT_LE(point.lower, expected[t - 1] + slack) << t;
      EXPECT_GE(point.upper, expected[t - 1] - slack) << t;
      EXPECT_LE(point.upper - point.lower, 1e-12L * (1 + expected[t - 1])) << t;
      if (t > 1) {
        EXPECT_GE(point.upper, curve[t - 2].upper) << t;
      }
    }
    EXPECT_EQ(r->lower, curve.back().lower);
    EXPECT_EQ(r->upper, curve.back().upper);
    EXPECT_EQ(r->bets, kHorizon);
    // And the answer of the exact program is the same sum.
    const ExactResult exact = RuinWithinExactly(w.walk, w.line, {kHorizon});
    EXPECT_EQ(exact.lower, r->lower);
    EXPECT_EQ(exact.upper, r->upper);
  }
}

// With an edge or against one the chance still to come decays
// geometrically: past a bet it is below 10^-30 for any horizon, which is
// then decided at no more work, and within the proven ruin ever.
TEST(RuinWithinByHittingTime, ADriftingWalkIsDecidedForAnyHorizon) {
  for (const WholeWalk& w : Walks()) {
    SCOPED_TRACE(w.name);
    const std::optional<ExactResult> decided = RuinWithinByHittingTime(w.walk, w.line, {1'000'000});
    const std::optional<ExactResult> longest =
        RuinWithinByHittingTime(w.walk, w.line, {1'000'000'000'000'000'000u});
    ASSERT_TRUE(decided && longest);
    EXPECT_EQ(longest->bets, 1'000'000'000'000'000'000u);
    EXPECT_EQ(longest->work, decided->work);
    EXPECT_EQ(longest->upper, decided->upper);
    EXPECT_LE(longest->set_aside, 1e-29L);
    FloatingPointModeGuard mode;
    const RuinBounds ever = TrueRuinEver(w.walk);
    EXPECT_LE(longest->lower, ever.Upper);
    EXPECT_GE(longest->upper, ever.Lower);
  }
}

TEST(RuinWithinByHittingTime, WhereTheWorkRunsOutUpperIsRuinEver) {
  const WholeWalk w = Amount("NearBreakEven", "50.0001", "1", "1", "100", 1, 100);
  const std::optional<ExactResult> cut = RuinWithinByHittingTime(w.walk, w.line, {1'000'000'000'000u, 1'000'000});
  ASSERT_TRUE(cut.has_value());
  EXPECT_LT(cut->bets, 1'000'000'000'000u);
  EXPECT_LE(cut->work, 1'000'000u);
  FloatingPointModeGuard mode;
  EXPECT_EQ(cut->upper, TrueRuinEver(w.walk).Upper);
  EXPECT_LT(cut->lower, cut->upper);
}

}  // namespace
}  // namespace tovek::planning
