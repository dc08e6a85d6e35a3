// SPDX-License-Identifier: MIT
// A drawdown from the running peak within a horizon, and the largest
// drawdown's quantiles: against enumeration of every path, the lattice
// chain against the chain of pairs, and against the simulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "planning/drawdown_exact.h"
#include "planning/drawdown_simulation.h"
#include "planning/drawdown_walk.h"
#include "planning/fall_bound.h"
#include "planning/largest_drawdown.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/floating_point_mode.h"
#include "support/thread_executor.h"

namespace tovek::planning {
namespace {

// A fixed-amount walk whose figures are exact binary fractions, so that
// enumeration in extended arithmetic follows every capital exactly.
struct Case {
  const char* name;
  Extended win_rate, win, loss, capital, drawdown;
  bool lattice;
};

// W = 1 + 2^-11 is no ratio of whole numbers up to 1000 to L = 1: the
// chain of pairs serves it.
constexpr Extended kOffLattice = 1 + 0x1p-11L;

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases{
      {"EvenBets", 55, 1, 1, 10, 3, true},
      {"TwoToOne", 45, 2, 1, 5, 4, true},
      {"ThreeToTwo", 52, 1.5L, 1, 6, 2.5L, true},
      {"ThreeToTwoBetweenUnits", 52, 1.5L, 1, 6, 2.2L, true},
      {"DeeperThanTheCapital", 55, 1, 1, 2, 4, true},
      {"AnyLoss", 55, 1, 1, 3, 0.5L, true},
      {"CapitalBetweenUnits", 55, 1, 1, 2.75L, 2.5L, true},
      {"RuinHalfAUnitOff", 48, 1, 1, 4.5L, 4.5L, true},
      {"OffLattice", 55, kOffLattice, 1, 5, 3, false},
      {"OffLatticeDeeperThanTheCapital", 60, kOffLattice, 1, 2, 3.5L, false},
  };
  return cases;
}

DrawdownWalk WalkOf(const Case& c) {
  FloatingPointModeGuard mode;
  const FixedAmountEntries e{c.win_rate, c.win, c.loss, c.capital};
  return FixedAmountDrawdownWalk(e, std::get<RuinWalk>(FixedAmountWalk(e)));
}

// Every path of the horizon, stopped at ruin: the chance of the drawdown,
// and each path's largest drawdown with its probability.
struct Enumerated {
  Extended chance = 0;
  std::vector<std::pair<Extended, Extended>> largest;  // (largest drawdown, probability)
};

void Enumerate(const Case& c, Extended p, int left, Extended capital, Extended peak, Extended deepest,
               bool reached, Extended probability, Enumerated& out) {
  if (left == 0 || capital <= 0) {
    if (reached) out.chance += probability;
    out.largest.emplace_back(deepest, probability);
    return;
  }
  const Extended up = capital + c.win;
  Enumerate(c, p, left - 1, up, std::max(peak, up), deepest, reached, probability * p, out);
  // A drawdown counts only down to ruin: the fall from the peak, at most
  // the peak's own height above ruin.
  const Extended down = capital - c.loss;
  const Extended fall = std::min(peak - down, peak);
  Enumerate(c, p, left - 1, down, peak, std::max(deepest, fall), reached || fall >= c.drawdown,
            probability * (1 - p), out);
}

Enumerated EnumerateAll(const Case& c, int horizon) {
  Enumerated out;
  Enumerate(c, c.win_rate / 100, horizon, c.capital, c.capital, 0, false, 1, out);
  return out;
}

// The largest x with P(largest drawdown ≥ x) ≥ level.
Extended EnumeratedQuantile(Enumerated e, Extended level) {
  std::sort(e.largest.begin(), e.largest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  Extended at_least = 0;
  for (const auto& [deepest, probability] : e.largest) {
    at_least += probability;
    if (at_least >= level) return deepest;
  }
  return 0;
}

TEST(DrawdownWalk, FindsTheLatticeOnlyWhereTheRatioIsExact) {
  const struct {
    Extended rise, step;
    bool lattice;
    std::uint64_t u, v;
  } table[] = {
      {1, 1, true, 1, 1},     {2, 1, true, 2, 1},          {1.5L, 1, true, 3, 2},
      {3, 6, true, 1, 2},     {kOffLattice, 1, false, 0, 0}, {1.2L, 1, false, 0, 0},  // 1.2 is no binary fraction
      {1000, 1, true, 1000, 1}, {1001, 1, false, 0, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::to_string(static_cast<double>(row.rise)) + "/" + std::to_string(static_cast<double>(row.step)));
    const std::optional<Lattice> lattice = LatticeOf(row.rise, row.step);
    ASSERT_EQ(lattice.has_value(), row.lattice);
    if (lattice) {
      EXPECT_EQ(lattice->u, row.u);
      EXPECT_EQ(lattice->v, row.v);
    }
  }
}

TEST(DrawdownWithin, AgreesWithEveryPathEnumerated) {
  for (const Case& c : Cases()) {
    const DrawdownWalk walk = WalkOf(c);
    ASSERT_EQ(walk.lattice.has_value(), c.lattice) << c.name;
    for (const int horizon : {1, 2, 5, 9, 14}) {
      SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(horizon));
      const Extended truth = 100 * EnumerateAll(c, horizon).chance;
      const DrawdownResult r = DrawdownWithin(walk, DepthAsked(walk, c.drawdown), {static_cast<std::uint64_t>(horizon)});
      EXPECT_LE(r.lower, truth * (1 + 1e-15L));
      EXPECT_GE(r.upper, truth * (1 - 1e-15L));
      EXPECT_LE(r.upper - r.lower, 1e-12L);
    }
  }
}

TEST(LargestDrawdown, QuantilesAgreeWithEveryPathEnumerated) {
  for (const Case& c : Cases()) {
    const DrawdownWalk walk = WalkOf(c);
    for (const int horizon : {6, 13}) {
      SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(horizon));
      const Enumerated all = EnumerateAll(c, horizon);
      const LargestDrawdown largest = LargestDrawdownWithin(walk, {static_cast<std::uint64_t>(horizon)});
      const Extended median = EnumeratedQuantile(all, 0.5L), p95 = EnumeratedQuantile(all, 0.05L);
      EXPECT_LE(largest.median.lower, median + 1e-15L);
      EXPECT_GE(largest.median.upper, median - 1e-15L);
      EXPECT_LE(largest.p95.lower, p95 + 1e-15L);
      EXPECT_GE(largest.p95.upper, p95 - 1e-15L);
      // On a lattice a value the drawdown takes, found exactly, whether
      // ruin lies on its units or between them.
      if (walk.lattice) {
        EXPECT_EQ(largest.median.lower, largest.median.upper);
        EXPECT_EQ(largest.p95.lower, largest.p95.upper);
      } else {
        EXPECT_LE(largest.median.upper - largest.median.lower, 1e-3L);
      }
    }
  }
}

// On a lattice walk the chain of pairs, which needs no lattice, gives the
// same answer as the chain of units.
TEST(DrawdownWithin, TheChainOfPairsAgreesWithTheLatticeChain) {
  for (const Case& c : Cases()) {
    if (!c.lattice) continue;
    SCOPED_TRACE(c.name);
    const DrawdownWalk lattice = WalkOf(c);
    DrawdownWalk pairs = lattice;
    pairs.lattice.reset();
    const DrawdownResult a = DrawdownWithin(lattice, DepthAsked(lattice, c.drawdown), {300});
    const DrawdownResult b = DrawdownWithin(pairs, DepthAsked(pairs, c.drawdown), {300});
    EXPECT_LE(a.lower, b.upper);
    EXPECT_LE(b.lower, a.upper);
    EXPECT_LE(a.upper - a.lower, 1e-12L);
    EXPECT_LE(b.upper - b.lower, 1e-12L);
  }
}

// More bets make a drawdown likelier, a deeper one less likely; a drawdown
// no deeper than the capital is at least as likely as ruin itself.
TEST(DrawdownWithin, GrowsWithTheHorizonAndShrinksWithTheDepth) {
  const Case c{"EvenBets", 55, 1, 1, 10, 3, true};
  const DrawdownWalk walk = WalkOf(c);
  Extended previous = 0;
  for (const std::uint64_t horizon : {1u, 10u, 100u, 1000u, 10000u}) {
    const DrawdownResult r = DrawdownWithin(walk, DepthAsked(walk, 3), {horizon});
    EXPECT_GE(r.upper, previous);
    previous = r.lower;
  }
  previous = 100;
  for (const Extended depth : {1.0L, 2.0L, 5.0L, 10.0L, 30.0L}) {
    const DrawdownResult r = DrawdownWithin(walk, DepthAsked(walk, depth), {500});
    EXPECT_LE(r.lower, previous);
    previous = r.upper;
  }
}

// The walk stops at ruin: a drawdown deeper than the capital needs the
// peak to rise first, and the paths ruined before it are counted apart.
TEST(DrawdownWithin, RuinFirstLeavesTheRestToTheDrawdown) {
  const Case c{"DeeperThanTheCapital", 55, 1, 1, 2, 4, true};
  const DrawdownWalk walk = WalkOf(c);
  const DrawdownResult r = DrawdownWithin(walk, DepthAsked(walk, c.drawdown), {20000});
  EXPECT_GT(r.ruined_first, 30);  // ruin from 2 before a rise to 4: (1 − (q/p)^2)/(1 − (q/p)^4)
  EXPECT_LE(r.upper + r.ruined_first, 100 + 1e-9L);
  EXPECT_NEAR(static_cast<double>(r.lower + r.ruined_first), 100, 1e-9);
}

// A walk decided before the horizon: every path ruined or past the drawdown,
// or too unlikely to count. A longer horizon computes nothing more, and its
// bracket is the same to the last bit.
TEST(DrawdownWithin, ADecidedWalkKeepsItsBracketOverAnyLongerHorizon) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const DrawdownWalk walk = WalkOf(c);
    const DrawdownResult decided = DrawdownWithin(walk, DepthAsked(walk, c.drawdown), {100'000});
    const DrawdownResult longest = DrawdownWithin(walk, DepthAsked(walk, c.drawdown), {1'000'000'000'000'000'000u});
    EXPECT_EQ(longest.bets, 1'000'000'000'000'000'000u);
    EXPECT_EQ(longest.work, decided.work);
    EXPECT_EQ(longest.lower, decided.lower);
    EXPECT_EQ(longest.upper, decided.upper);
    EXPECT_LE(longest.rounding, 1e-12L);
  }
}

// A fall of d within H bets starts from one of H capitals, each falling d
// ever with chance at most x^(d/L): the bound holds the exact chance, on
// the lattice and off it, and a search starved of work stays below the
// depth where the bound passes each level, and holds the full search's
// brackets.
TEST(FallBound, HoldsTheExactChanceAndKeepsAStarvedSearchBelowIt) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const DrawdownWalk walk = WalkOf(c);
    const FallBound fall(walk);
    for (const std::uint64_t horizon : {10u, 300u}) {
      for (const Extended depth : {1.0L, 3.0L, 8.0L}) {
        const DrawdownResult exact = DrawdownWithin(walk, DepthAsked(walk, depth), {horizon});
        EXPECT_GE(fall.ChanceWithin(horizon, depth), exact.lower) << horizon << " " << static_cast<double>(depth);
      }
    }
  }
  EXPECT_EQ(FallBound(WalkOf({"NoEdge", 50, 1, 1, 10, 3, true})).ChanceWithin(10, 5), 100);
  const Case c{"EvenBets", 55, 1, 1, 20, 3, true};
  const DrawdownWalk walk = WalkOf(c);
  const LargestDrawdown full = LargestDrawdownWithin(walk, {2000});
  const LargestDrawdown starved = LargestDrawdownWithin(walk, {2000, 20'000});
  // x = 9/11: the bound passes 50 ％ below ln(2·2000)/ln(11/9) and 5 ％
  // below ln(20·2000)/ln(11/9).
  const Extended ln_x = std::log(11.0L / 9);
  for (const auto& [got, known, level] :
       {std::tuple{starved.median, full.median, 0.5L}, {starved.p95, full.p95, 0.05L}}) {
    SCOPED_TRACE(static_cast<double>(level));
    EXPECT_LE(got.lower, known.lower);
    EXPECT_GE(got.upper, known.upper);
    EXPECT_LE(got.upper, std::log(2000 / level) / ln_x + 1);
  }
  EXPECT_LT(starved.median.lower, starved.median.upper);  // the work did run out
  EXPECT_LE(starved.median.upper, starved.p95.upper);
}

TEST(DrawdownWithin, TheWorkBoundsTheComputationAndWidensTheBracket) {
  const Case c{"OffLattice", 50.5L, kOffLattice, 1, 50, 20, false};
  const DrawdownWalk walk = WalkOf(c);
  const DrawdownResult cut = DrawdownWithin(walk, DepthAsked(walk, 20), {5000, 100'000});
  EXPECT_LT(cut.bets, 5000u);
  EXPECT_LE(cut.work, 100'000u);
  const DrawdownResult full = DrawdownWithin(walk, DepthAsked(walk, 20), {5000});
  EXPECT_EQ(full.bets, 5000u);
  EXPECT_LE(cut.lower, full.lower);
  EXPECT_GE(cut.upper, full.upper);
}

// The exact value lies in the simulation's 99.9 ％ interval, on both pages.
// A quantile left open for want of work says so; one settled does not.
TEST(LargestDrawdown, SaysWhereTheWorkRanOut) {
  FloatingPointModeGuard mode;
  const FixedAmountEntries e{55, 1.2L, 1, 20};
  const DrawdownWalk walk = FixedAmountDrawdownWalk(e, std::get<RuinWalk>(FixedAmountWalk(e)));
  const LargestDrawdown starved = LargestDrawdownWithin(walk, {1000, 100'000});
  EXPECT_TRUE(starved.work_ran_out);
  EXPECT_LT(starved.median.lower, starved.median.upper);
  const LargestDrawdown fed = LargestDrawdownWithin(walk, {100});
  EXPECT_FALSE(fed.work_ran_out);
}

// A capital at the threshold stops before any bet: ruin first, no fall,
// exactly and in every simulated path.
TEST(DrawdownWithin, ACapitalAtTheThresholdStartsRuined) {
  test_support::ThreadExecutor executor(2);
  FloatingPointModeGuard mode;
  const FixedRatioEntries at{40, 2, 5, 300, 300};
  const DrawdownWalk walk = FixedRatioDrawdownWalk(at, std::get<RuinWalk>(FixedRatioWalk(at)));
  const DrawdownDepth asked = DepthAsked(walk, DepthOfDrawdown(walk, 10));
  const DrawdownResult r = DrawdownWithin(walk, asked, {10});
  EXPECT_EQ(r.upper, 0);
  EXPECT_EQ(r.ruined_first, 100);
  const LargestDrawdown largest = LargestDrawdownWithin(walk, {10});
  EXPECT_EQ(largest.median.upper, 0);
  EXPECT_EQ(largest.p95.upper, 0);
  const DrawdownSimulation s = SimulateDrawdown(walk, asked, {10, 5'000, 7}, executor);
  EXPECT_EQ(s.reached, 0u);
  EXPECT_EQ(s.ruined_first, s.paths);
  EXPECT_EQ(s.steps, 0u);
  EXPECT_EQ(s.p95_upper, 0);
}

TEST(DrawdownWithin, LiesInTheSimulationsInterval) {
  constexpr double kZ999 = 3.2905267314919255;
  test_support::ThreadExecutor executor(4);
  FloatingPointModeGuard mode;
  std::vector<std::pair<std::string, std::pair<DrawdownWalk, Extended>>> walks;
  for (const Case& c : Cases()) walks.push_back({c.name, {WalkOf(c), c.drawdown}});
  const FixedRatioEntries ratio{55, 1.2L, 5, 100, 50};
  const DrawdownWalk ratio_walk = FixedRatioDrawdownWalk(ratio, std::get<RuinWalk>(FixedRatioWalk(ratio)));
  walks.push_back({"FixedRatio20PercentOfThePeak", {ratio_walk, DepthOfDrawdown(ratio_walk, 20)}});
  walks.push_back({"FixedRatioBelowTheThreshold", {ratio_walk, DepthOfDrawdown(ratio_walk, 60)}});
  for (const auto& [name, walk_depth] : walks) {
    const auto& [walk, depth] = walk_depth;
    for (const std::uint64_t horizon : {1u, 30u, 1000u}) {
      SCOPED_TRACE(name + " within " + std::to_string(horizon));
      const DrawdownDepth asked = DepthAsked(walk, depth);
      const DrawdownSimulation s = SimulateDrawdown(walk, asked, {horizon, 20'000, 7}, executor);
      const Estimate e = WilsonInterval(s.reached, s.paths, kZ999);
      const DrawdownResult r = DrawdownWithin(walk, asked, {horizon});
      EXPECT_LE(100 * e.lower, static_cast<double>(r.upper));
      EXPECT_GE(100 * e.upper, static_cast<double>(r.lower));
      const LargestDrawdown largest = LargestDrawdownWithin(walk, {horizon});
      // The sample's median lies within a drawdown step of the exact one.
      EXPECT_LE(s.median_lower, static_cast<double>(largest.median.upper) * (1 + 1e-9) + 1e-9);
      EXPECT_GE(s.median_upper, static_cast<double>(largest.median.lower) * (1 - 1e-9) - 1e-9);
    }
  }
}

}  // namespace
}  // namespace tovek::planning
