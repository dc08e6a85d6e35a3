// SPDX-License-Identifier: MIT
// Ruin within a horizon, exactly: against enumeration of every path, the
// classical gambler's ruin, and the simulation.
#include "planning/ruin_within_exact.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>

#include "planning/ruin_within.h"
#include "planning/true_ruin_base.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"
#include "support/thread_executor.h"

namespace tovek::planning {
namespace {

struct Walk {
  const char* name;
  RuinWalk walk;
  RuinLine line;
};

Walk Amount(const char* name, Extended win_rate, Extended win, Extended loss, Extended capital) {
  FloatingPointModeGuard mode;
  const FixedAmountEntries e{win_rate, win, loss, capital};
  const RuinWalk walk = std::get<RuinWalk>(FixedAmountWalk(e));
  return {name, walk, RuinLine::OfFixedAmount(e)};
}

Walk Ratio(const char* name, Extended win_rate, Extended ratio, Extended bet_rate, Extended capital,
           Extended threshold) {
  FloatingPointModeGuard mode;
  const RuinWalk walk = std::get<RuinWalk>(FixedRatioWalk({win_rate, ratio, bet_rate, capital, threshold}));
  return {name, walk, RuinLine::OfWalk(walk)};
}

ExactResult Exactly(const Walk& w, std::uint64_t horizon, std::uint64_t work = 2'000'000'000) {
  return RuinWithinExactly(w.walk, w.line, ExactSettings{horizon, work});
}

// Every path of `horizon` bets, depth first, in extended arithmetic.
Extended Enumerated(const Walk& w, std::uint64_t horizon, std::uint64_t wins = 0, std::uint64_t losses = 0,
                    Extended mass = 1) {
  if (wins + losses == horizon) return 0;
  Extended ruin = 0;
  if (w.line.Ruined(wins, losses + 1)) {
    ruin += mass * (1 - w.walk.p);
  } else {
    ruin += Enumerated(w, horizon, wins, losses + 1, mass * (1 - w.walk.p));
  }
  if (w.line.Ruined(wins + 1, losses)) {
    ruin += mass * w.walk.p;
  } else {
    ruin += Enumerated(w, horizon, wins + 1, losses, mass * w.walk.p);
  }
  return ruin;
}

std::vector<Walk> Walks() {
  return {
      Amount("EvenMoney", 60, 10, 10, 30),
      Amount("TiesOnTheThreshold", 80, 3, 10, 20),   // 2 losses, or 1 win and exactly 23
      Amount("FractionalRatio", 55, 7, 3, 10),        // r = 7/3
      Amount("LossesOnly", 10, 1, 1, 3),
      Ratio("DefaultFixedRatio", 40, 2, 5, 300, 50),
      Ratio("LargeBetRate", 60, 1, 20, 200, 50),
  };
}

TEST(RuinWithinExactly, AgreesWithEveryPathEnumerated) {
  for (const Walk& w : Walks()) {
    for (const std::uint64_t horizon : {1u, 2u, 3u, 5u, 8u, 13u, 16u}) {
      SCOPED_TRACE(std::string(w.name) + " within " + std::to_string(horizon));
      const ExactResult r = Exactly(w, horizon);
      const Extended enumerated = 100 * Enumerated(w, horizon);
      EXPECT_LE(r.lower, enumerated + 1e-15L);
      EXPECT_GE(r.upper, enumerated - 1e-15L);
      EXPECT_LE(r.upper - r.lower, 1e-12L);
    }
  }
}

// For r = 1 and a whole n, ruin ever is (q/p)^n; within 10^5 bets the walk
// at 60 ％ has long since decided.
TEST(RuinWithinExactly, ApproachesTheClassicalGamblersRuin) {
  for (const int capital : {1, 5, 20, 60}) {
    const Walk w = Amount("EvenMoney", 60, 10, 10, 10 * capital);
    const Extended classical = 100 * std::pow(0.4L / 0.6L, capital);
    const ExactResult r = Exactly(w, 100'000);
    EXPECT_LE(r.lower, classical * (1 + 1e-15L)) << capital;
    EXPECT_GE(r.upper, classical * (1 - 1e-15L)) << capital;
    EXPECT_LE(r.upper - r.lower, 1e-10L) << capital;
  }
}

// Ruin within t rises with t, toward the page's bracket of ruin ever.
TEST(RuinWithinExactly, RisesWithTheHorizonTowardRuinEver) {
  for (const Walk& w : Walks()) {
    SCOPED_TRACE(w.name);
    Extended previous = 0;
    for (const std::uint64_t horizon : {1u, 10u, 100u, 1000u, 10000u, 100000u}) {
      const ExactResult r = Exactly(w, horizon);
      EXPECT_GE(r.upper, previous);
      previous = r.lower;
    }
    FloatingPointModeGuard mode;
    const RuinBounds ever = WalkBracket(w.walk);
    EXPECT_LE(previous, ever.Upper * (1 + 1e-6L));
    EXPECT_GE(previous, ever.Lower * (1 - 1e-6L));
  }
}

// The exact value lies in the simulation's 99.9 ％ interval.
TEST(RuinWithinExactly, LiesInTheSimulationsInterval) {
  constexpr double kZ999 = 3.2905267314919255;
  test_support::ThreadExecutor executor(4);
  for (const Walk& w : Walks()) {
    for (const std::uint64_t horizon : {1u, 10u, 300u, 10000u}) {
      SCOPED_TRACE(std::string(w.name) + " within " + std::to_string(horizon));
      SimulationSettings settings;
      settings.horizon = horizon;
      settings.paths = 100'000;
      const SimulationResult s = SimulateRuin(w.walk, w.line, settings, executor);
      const Estimate e = WilsonInterval(s.ruined, s.paths, kZ999);
      const ExactResult r = Exactly(w, horizon);
      EXPECT_LE(100 * e.lower, static_cast<double>(r.upper));
      EXPECT_GE(100 * e.upper, static_cast<double>(r.lower));
    }
  }
}

// A capital at the threshold is ruined before any bet, in every answer
// beyond the page's own bracket: the exact one, each row of the curve from
// 0 bets on, and every simulated path.
TEST(RuinWithinExactly, ACapitalAtTheThresholdStartsRuined) {
  test_support::ThreadExecutor executor(2);
  for (const Walk& w : {Ratio("AtTheThreshold", 40, 2, 5, 300, 300), Ratio("LargeBetRate", 60, 1, 20, 100, 100)}) {
    SCOPED_TRACE(w.name);
    const ExactResult r = Exactly(w, 10);
    EXPECT_GE(r.lower, 100 - 1e-15L);
    EXPECT_EQ(r.upper, 100);
    const ExactCurve curve = RuinCurveExactly(w.walk, w.line, ExactSettings{3, 2'000'000'000});
    ASSERT_EQ(curve.points.size(), 4u);
    for (std::size_t t = 0; t < curve.points.size(); ++t) {
      EXPECT_EQ(curve.points[t].bets, t);
      EXPECT_EQ(curve.points[t].lower, 100);
      EXPECT_EQ(curve.points[t].upper, 100);
    }
    EXPECT_EQ(MedianBetsToRuin(curve.points).latest, 0u);
    for (const std::optional<std::uint64_t> horizon : {std::optional<std::uint64_t>(10), std::optional<std::uint64_t>()}) {
      SimulationSettings settings;
      settings.horizon = horizon;
      settings.paths = 10'000;
      const SimulationResult s = SimulateRuin(w.walk, w.line, settings, executor);
      EXPECT_EQ(s.ruined, s.paths);
      EXPECT_EQ(s.steps, 0u);
    }
  }
}

// Once every path is decided nothing more is computed: a horizon of 10^18
// bets has the bracket of 10^6 to the last bit, not one loosened by a
// rounding counted for bets that were never computed.
TEST(RuinWithinExactly, ADecidedWalkKeepsItsBracketOverAnyLongerHorizon) {
  for (const Walk& w : Walks()) {
    SCOPED_TRACE(w.name);
    const ExactResult decided = Exactly(w, 1'000'000);
    const ExactResult longest = Exactly(w, 1'000'000'000'000'000'000u);
    EXPECT_EQ(longest.bets, 1'000'000'000'000'000'000u);
    EXPECT_EQ(longest.work, decided.work);
    EXPECT_EQ(longest.lower, decided.lower);
    EXPECT_EQ(longest.upper, decided.upper);
    EXPECT_LE(longest.rounding, 1e-12L);
  }
}

// Ruin within t never falls as t grows, and neither may a curve's bounds:
// where a row's sums round lower than the last row's (a row without a new
// ruin, as the walk of 3 up and 10 down from 20 has after two bets), it
// keeps the last row's Lower. Each row still brackets its own horizon's
// enumerated value.
TEST(RuinCurveExactly, RowsNeverFallAndEachBracketsItsHorizon) {
  for (const Walk& w : Walks()) {
    SCOPED_TRACE(w.name);
    const ExactCurve curve = RuinCurveExactly(w.walk, w.line, ExactSettings{300, 2'000'000'000});
    ASSERT_FALSE(curve.points.empty());
    for (std::size_t i = 1; i < curve.points.size(); ++i) {
      EXPECT_GE(curve.points[i].lower, curve.points[i - 1].lower) << curve.points[i].bets;
      EXPECT_GE(curve.points[i].upper, curve.points[i - 1].upper) << curve.points[i].bets;
    }
    for (const std::uint64_t t : {1u, 2u, 3u, 7u, 12u}) {
      const Extended exact = 100 * Enumerated(w, t);
      EXPECT_LE(curve.points[t - 1].lower, exact * (1 + 1e-15L)) << t;
      EXPECT_GE(curve.points[t - 1].upper, exact * (1 - 1e-15L)) << t;
    }
  }
}

// Near break-even the band of live states is wide: when the work runs out,
// the bracket reached so far stands, with the live mass in Upper.
// A walk of whole steps sums a term a bet instead, and its work runs out
// later: a tenth of it.
TEST(RuinWithinExactly, TheWorkBoundsTheComputationAndWidensTheBracket) {
  const struct {
    Walk walk;
    std::uint64_t work;
  } rows[] = {{Amount("NearBreakEvenFractional", 50.5L, 10.5L, 10, 200), 1'000'000},
              {Amount("NearBreakEven", 50.5L, 10, 10, 200), 100'000}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.walk.name);
    const ExactResult cut = Exactly(row.walk, 100'000, row.work);
    EXPECT_LT(cut.bets, 100'000u);
    EXPECT_LE(cut.work, row.work);
    const ExactResult full = Exactly(row.walk, 100'000);
    EXPECT_EQ(full.bets, 100'000u);
    EXPECT_LE(cut.lower, full.lower);
    EXPECT_GE(cut.upper, full.upper);
    EXPECT_LE(full.upper - full.lower, 1e-9L);
  }
}

// Where the work runs out, each live state counts at its chance of ruin
// ever, not at 1: near break-even the bracket of a long horizon reaches no
// higher than ruin ever, and holds the bracket of a horizon fully computed.
TEST(RuinWithinExactly, WhereTheWorkRunsOutTheLiveMassCountsAtItsRuinEver) {
  const Walk near = Amount("NearBreakEven", 50.0001L, 1, 1, 100);
  const ExactResult cut = Exactly(near, 1'000'000'000'000u, 1'000'000);
  EXPECT_LT(cut.bets, 1'000'000'000'000u);
  FloatingPointModeGuard mode;
  const RuinBounds ever = TrueRuinEver(near.walk);
  EXPECT_LE(cut.upper, ever.Upper * (1 + 1e-15L));
  EXPECT_LT(cut.upper, 100);
  const ExactResult shorter = Exactly(near, 2000);
  EXPECT_EQ(shorter.bets, 2000u);
  EXPECT_LE(shorter.lower, cut.upper);
}

// The exact program runs in the mode its caller set: a caller outside the
// calculation's stops there, not with an answer nobody proved.
TEST(RuinWithinExactlyDeathTest, StopsACallerOutsideTheCalculationsMode) {
#ifdef TOVEK_CHECK_CALCULATION_MODE
  const Walk w = Amount("EvenMoney", 60, 10, 10, 50);
  EXPECT_DEATH(
      {
        std::fesetround(FE_UPWARD);
        RuinWithinExactly(w.walk, w.line, ExactSettings{10, 1000});
      },
      "calculation's floating-point mode");
  EXPECT_DEATH(
      {
        std::fesetround(FE_DOWNWARD);
        RuinCurveExactly(w.walk, w.line, ExactSettings{10, 1000});
      },
      "calculation's floating-point mode");
#else
  GTEST_SKIP() << "this build compiles the check of the mode out";
#endif
}

}  // namespace
}  // namespace tovek::planning
