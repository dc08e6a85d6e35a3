// SPDX-License-Identifier: MIT
// The ruin exponent of a history: two values give the page's walk, scaling
// divides θ, and a resampling simulation agrees with the bracket.
#include "history/ruin_exponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "planning/true_ruin_base.h"
#include "ruin/floating_point_mode.h"

namespace tovek::history {
namespace {

std::vector<Extended> Repeated(Extended win, std::uint64_t wins, Extended loss, std::uint64_t losses) {
  std::vector<Extended> results(wins, win);
  results.insert(results.end(), losses, -loss);
  return results;
}

RuinExponent Solve(const GroupedResults& r) {
  FloatingPointModeGuard mode;
  return SolveRuinExponent(r);
}

// A list of W and −L is the fixed-amount walk: the same proven bracket.
TEST(HistoryRuinEver, TwoValuesGiveThePagesWalk) {
  const struct {
    Extended win, loss, capital;
    std::uint64_t wins, losses;
  } table[] = {{10, 10, 200, 3, 2}, {2, 1, 5, 1, 1}, {1.5L, 1, 10, 11, 9}, {3, 10, 20, 9, 1}, {1, 1, 3, 51, 49}};
  for (const auto& row : table) {
    SCOPED_TRACE(std::to_string(static_cast<double>(row.win)) + " " + std::to_string(row.wins));
    const GroupedResults r = GroupResults(Repeated(row.win, row.wins, row.loss, row.losses));
    const RuinExponent e = Solve(r);
    ASSERT_EQ(e.kind, ExponentKind::Found);
    EXPECT_LE(e.upper - e.lower, 1e-13L * e.upper);  // wider near break-even, where the slope is small
    const RuinBounds history = HistoryRuinEver(r, e, row.capital);
    const RuinWalk walk{static_cast<Extended>(row.wins) / static_cast<Extended>(row.wins + row.losses),
                        row.win / row.loss, row.capital / row.loss};
    const RuinBounds page = planning::TrueRuinEver(walk);
    EXPECT_NEAR(static_cast<double>(history.Upper / page.Upper), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(history.Lower / page.Lower), 1, 1e-15);
    EXPECT_LT(history.Lower, history.Upper);
  }
}

// Results k times larger divide θ by k.
TEST(RuinExponent, ScalingTheResultsDividesTheExponent) {
  const std::vector<Extended> base{3, 1, -2, -2, 4, -1, 0.5L};
  const RuinExponent e = Solve(GroupResults(base));
  for (const Extended k : {0.001L, 0.5L, 3.0L, 1e6L}) {
    std::vector<Extended> scaled;
    for (const Extended x : base) scaled.push_back(x * k);
    const RuinExponent s = Solve(GroupResults(scaled));
    EXPECT_LE(s.lower * k, e.upper * (1 + 1e-15L)) << static_cast<double>(k);
    EXPECT_GE(s.upper * k, e.lower * (1 - 1e-15L)) << static_cast<double>(k);
  }
}

// θ depends on the results only through their shares, and a flat trade
// adds exp(0) = 1 to both sides of (1/m)·Σ exp(−θ·Xᵢ) = 1: the list
// repeated, reordered, or with flat trades added has the same θ.
TEST(RuinExponent, RepeatedReorderedOrFlatTradesLeaveTheExponent) {
  const std::vector<Extended> base{3, 1, -2, -2, 4, -1, 0.5L};
  const RuinExponent e = Solve(GroupResults(base));
  std::vector<Extended> repeated, reordered(base.rbegin(), base.rend()), flat = base;
  for (int i = 0; i < 5; ++i) repeated.insert(repeated.end(), base.begin(), base.end());
  flat.insert(flat.end(), 9, 0);
  for (const auto& list : {repeated, reordered, flat}) {
    const RuinExponent other = Solve(GroupResults(list));
    EXPECT_LE(other.lower, e.upper * (1 + 1e-15L));
    EXPECT_GE(other.upper, e.lower * (1 - 1e-15L));
  }
}

TEST(RuinExponent, PlainAnswersWithoutALossOrAnEdge) {
  EXPECT_EQ(Solve(GroupResults({})).kind, ExponentKind::Empty);
  EXPECT_EQ(Solve(GroupResults({1, 2, 0})).kind, ExponentKind::NoLoss);
  EXPECT_EQ(Solve(GroupResults({1, -2})).kind, ExponentKind::NoEdge);
  EXPECT_EQ(Solve(GroupResults({1, -1})).kind, ExponentKind::NoEdge);  // a mean of 0
  // The rounded sum loses the 1 beside 10^20 and reads 0: the exact sign
  // tells +0.5 from −0.5.
  EXPECT_TRUE(GroupResults({1e20L, 1, -1e20L, -0.5L}).positive_mean);
  EXPECT_FALSE(GroupResults({1e20L, 1, -1e20L, -1.5L}).positive_mean);
  // Flat trades alone never move the capital: no loss, not no edge.
  EXPECT_EQ(Solve(GroupResults({0, 0})).kind, ExponentKind::NoLoss);
  EXPECT_EQ(Solve(GroupResults({0, 0}, 0)).kind, ExponentKind::NoLoss);
  // 0.3 and three of −0.1 万円 round to a positive sum in binary; in whole
  // 円 they sum to 0, and that decides.
  EXPECT_FALSE(GroupResults({0.3L, -0.1L, -0.1L, -0.1L}).positive_mean);
  // 0.3 円 and three of −0.1 円 are no whole 円, and their binary sum is
  // positive; as written they sum to 0, and the written sign decides.
  const std::vector<Extended> even{0.00003L, -0.00001L, -0.00001L, -0.00001L};
  EXPECT_TRUE(GroupResults(even).positive_mean);
  EXPECT_EQ(Solve(GroupResults(even, 0)).kind, ExponentKind::NoEdge);
  EXPECT_EQ(Solve(GroupResults(even, 1)).kind, ExponentKind::Found);
  const RuinBounds none = HistoryRuinEver(GroupResults({1, 2}), {ExponentKind::NoLoss, 0, 0}, 10);
  EXPECT_EQ(none.Upper, 0);
}

// A sum beyond the range leaves the unit's overflow flag set; the exact
// sign that decides it then reads the figures without raising on that
// flag (it raised EOverflow out of the grouping).
TEST(RuinExponent, ASumBeyondTheRangeStillHasItsSign) {
  const GroupedResults beyond = GroupResults({-2, 1e4932L, 1e4932L});
  EXPECT_TRUE(beyond.positive_mean);
  EXPECT_FALSE(GroupResults({-1e4932L, -1e4932L, 2}).positive_mean);
}

// Resampling the list many times: ruin ever from C, with paths ended once
// so high that what is left of their ruin is below 10^-9.
// A resample counts its draws beside the history's values, 0 where it drew
// none: the same mean, largest loss and proven exponent, bit for bit, as
// the drawn groups alone, so sharing the values changes no answer.
TEST(RuinExponent, GroupsOfCountZeroAreAsIfAbsent) {
  std::mt19937_64 random(7);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<Extended> values;
    std::vector<std::uint64_t> counts;
    for (int k = 0; k < 30; ++k) {
      values.push_back(static_cast<Extended>(static_cast<int>(random() % 2000) - 900) / 1000 + k * 1e-6L);
      counts.push_back(random() % 3 == 0 ? 0 : random() % 5 + 1);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    counts.resize(values.size());
    std::vector<Extended> kept_values;
    std::vector<std::uint64_t> kept_counts;
    for (std::size_t k = 0; k < values.size(); ++k) {
      if (counts[k] == 0) continue;
      kept_values.push_back(values[k]);
      kept_counts.push_back(counts[k]);
    }
    const GroupedResults kept = FromGroups(kept_values, kept_counts);
    const GroupsView view = CountedGroups(values, counts);
    EXPECT_EQ(view.groups, kept.values.size());
    EXPECT_EQ(view.trades, kept.trades);
    EXPECT_EQ(view.mean, kept.mean);
    EXPECT_EQ(view.largest_loss, kept.largest_loss);
    EXPECT_EQ(view.positive_mean, kept.positive_mean);
    FloatingPointModeGuard mode;
    const RuinExponent a = SolveRuinExponent(view), b = SolveRuinExponent(kept);
    EXPECT_EQ(a.kind, b.kind) << trial;
    EXPECT_EQ(a.lower, b.lower) << trial;
    EXPECT_EQ(a.upper, b.upper) << trial;
  }
}

TEST(HistoryRuinEver, LiesInTheResamplingSimulationsInterval) {
  const std::vector<Extended> list{3, 1, -2, -2, 4, -1, 0.5L, -3};
  const GroupedResults r = GroupResults(list);
  const RuinExponent e = Solve(r);
  const Extended capital = 4;
  const RuinBounds bracket = HistoryRuinEver(r, e, capital);
  const Extended safe = capital + std::log(1e9L) / e.lower;
  std::mt19937_64 generator(20261222);
  std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
  constexpr int kPaths = 40000;
  int ruined = 0;
  for (int path = 0; path < kPaths; ++path) {
    Extended s = capital;
    while (s > 0 && s < safe) s += list[pick(generator)];
    if (s <= 0) ++ruined;
  }
  const double phat = static_cast<double>(ruined) / kPaths;
  const double half = 3.29 * std::sqrt(phat * (1 - phat) / kPaths);
  EXPECT_LE(100 * (phat - half), static_cast<double>(bracket.Upper));
  EXPECT_GE(100 * (phat + half), static_cast<double>(bracket.Lower));
}

TEST(RuinExponentDeathTest, StopsACallerOutsideTheCalculationsMode) {
#ifdef TOVEK_CHECK_CALCULATION_MODE
  const GroupedResults r = GroupResults(Repeated(1, 6, 1, 4));
  const RuinExponent e = Solve(r);
  EXPECT_DEATH(
      {
        std::fesetround(FE_UPWARD);
        SolveRuinExponent(r);
      },
      "calculation's floating-point mode");
  EXPECT_DEATH(
      {
        std::fesetround(FE_TOWARDZERO);
        HistoryRuinEver(r, e, 10);
      },
      "calculation's floating-point mode");
#else
  GTEST_SKIP() << "this build compiles the check of the mode out";
#endif
}

}  // namespace
}  // namespace tovek::history
