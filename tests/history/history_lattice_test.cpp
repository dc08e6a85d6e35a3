// SPDX-License-Identifier: MIT
// Ruin within a horizon for a history on a lattice of whole 円: against the
// page's own exact program for two values, against every path enumerated,
// and against ruin ever.
#include "history/history_lattice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "planning/ruin_line.h"
#include "planning/ruin_within_exact.h"
#include "ruin/fixed_amount.h"
#include "ruin/floating_point_mode.h"

namespace tovek::history {
namespace {

planning::ExactResult Within(const GroupedResults& r, Extended capital, std::uint64_t horizon,
                             std::uint64_t work = 2'000'000'000) {
  FloatingPointModeGuard mode;
  const std::optional<HistoryLattice> lattice = LatticeOfHistory(r, capital);
  EXPECT_TRUE(lattice.has_value());
  return HistoryRuinWithin(*lattice, SolveRuinExponent(r), horizon, work);
}

TEST(LatticeOfHistory, WholeYenAndTheirDivisor) {
  // 12,500 円, ▲8,000 円 and 3,250 円 as read in 円: a lattice of 250 円.
  const GroupedResults yen = FromGroups({-0.8L, 0.325L, 1.25L}, {1, 1, 1});
  const std::optional<HistoryLattice> lattice = LatticeOfHistory(yen, 10);
  ASSERT_TRUE(lattice.has_value());
  EXPECT_EQ(lattice->unit_yen, 250);
  EXPECT_EQ(lattice->steps, (std::vector<std::int64_t>{-32, 13, 50}));
  EXPECT_EQ(lattice->depth, 400);
  // A capital that is not a whole number of units: ruin is a fall of ⌈C/g⌉.
  EXPECT_EQ(LatticeOfHistory(yen, 10.0001L)->depth, 401);
  // Half a 円, in a result or in the capital, is no lattice of whole 円.
  EXPECT_FALSE(LatticeOfHistory(FromGroups({-0.00005L, 1}, {1, 1}), 10).has_value());
  EXPECT_FALSE(LatticeOfHistory(yen, 6.954185L).has_value());
  EXPECT_FALSE(LatticeOfHistory(FromGroups({-1, 1e12L}, {1, 1}), 10).has_value());
}

// Two values, W and −L, are the fixed-amount page's walk: its own exact
// program gives the same bracket.
TEST(HistoryRuinWithin, TwoValuesGiveThePagesExactProgram) {
  const struct {
    std::uint64_t wins, losses;
    Extended win, loss, capital;
    std::uint64_t horizon;
  } rows[] = {{11, 9, 1, 1, 20, 1000}, {3, 2, 2, 1, 5, 300}, {6, 4, 3, 5, 40, 500}, {1, 1, 1, 1, 3, 50}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.capital);
    const GroupedResults r = FromGroups({-row.loss, row.win}, {row.losses, row.wins});
    const planning::ExactResult history = Within(r, row.capital, row.horizon);
    FloatingPointModeGuard mode;
    const Extended p = 100 * static_cast<Extended>(row.wins) / static_cast<Extended>(row.wins + row.losses);
    const FixedAmountEntries e{p, row.win, row.loss, row.capital};
    const planning::ExactResult page = planning::RuinWithinExactly(std::get<RuinWalk>(FixedAmountWalk(e)),
                                                                   planning::RuinLine::OfFixedAmount(e),
                                                                   {row.horizon, 2'000'000'000});
    EXPECT_EQ(history.bets, row.horizon);
    EXPECT_NEAR(static_cast<double>(history.lower), static_cast<double>(page.lower), 1e-10);
    EXPECT_NEAR(static_cast<double>(history.upper), static_cast<double>(page.upper), 1e-10);
    EXPECT_LT(history.upper - history.lower, 1e-10L);
  }
}

// Every path of 8 bets drawn from {2, −1, −3} (2 twice): the bracket holds
// the enumerated chance, and is a few roundings wide.
TEST(HistoryRuinWithin, HoldsEveryPathEnumerated) {
  const std::vector<Extended> results{-3, -1, 2, 2};
  const GroupedResults r = GroupResults(results);
  for (const int capital : {1, 3, 6}) {
    SCOPED_TRACE(capital);
    double ruined = 0;
    std::function<void(int, Extended, double)> walk = [&](int bet, Extended s, double chance) {
      if (s <= 0) {
        ruined += chance;
        return;
      }
      if (bet == 8) return;
      for (const Extended x : results) walk(bet + 1, s + x, chance / 4);
    };
    walk(0, capital, 1);
    const planning::ExactResult exact = Within(r, capital, 8);
    EXPECT_LE(static_cast<double>(exact.lower), 100 * ruined * (1 + 1e-15));
    EXPECT_GE(static_cast<double>(exact.upper), 100 * ruined * (1 - 1e-15));
    EXPECT_LT(exact.upper - exact.lower, 1e-12L);
  }
}

// Within a long horizon the chance approaches ruin ever, which lies in the
// history's bracket; a short work budget leaves the rest in Upper.
TEST(HistoryRuinWithin, ApproachesRuinEverAndOwnsUpWhenTheWorkRunsOut) {
  const GroupedResults r = GroupResults({3, 1, -2, -2, 4, -1, 1, -3, 2, 2, -1, 3});
  FloatingPointModeGuard mode;
  const RuinExponent e = SolveRuinExponent(r);
  const RuinBounds ever = HistoryRuinEver(r, e, 6);
  const planning::ExactResult within = Within(r, 6, 20000);
  EXPECT_GT(within.upper, ever.Lower);
  EXPECT_LE(within.lower, ever.Upper);
  EXPECT_LT(within.upper - within.lower, 1e-9L);
  EXPECT_GT(within.set_aside, 0);  // the high states were set aside
  const planning::ExactResult cut = Within(r, 6, 20000, 5000);
  EXPECT_LT(cut.bets, 20000u);
  EXPECT_LE(cut.work, 5000u);
  EXPECT_LE(cut.lower, within.lower);
  EXPECT_GE(cut.upper, within.upper);
  EXPECT_GT(cut.upper - cut.lower, 1);  // the live mass counts as ruined
}

// The work counted ahead bounds the work done, and it follows the band
// until it empties rather than to the horizon: a history with an edge is
// decided after a few thousand bets, and any longer horizon, up to 10^18,
// is answered exactly with the same bracket to the last bit.
TEST(HistoryRuinWithin, TheWorkCountedAheadFollowsTheBandUntilItEmpties) {
  const struct {
    const char* name;
    std::vector<Extended> results;
    Extended capital;
  } rows[] = {
      {"SmallSteps", {3, 1, -2, -2, 4, -1, 1, -3, 2, 2, -1, 3}, 6},
      {"ThinEdge", {1, -1, 1, -1, 1, -1, 1, 1, -1, 1, -1}, 5},
      {"BigLoss", {2, 2, 2, 2, -5}, 10},
      {"DecimalResults", {1.25L, -0.75L, 0.5L, -0.5L, 0.75L, -0.25L}, 3},
      {"StartSetAside", {3, 1, -2, -2, 4, -1, 1, -3, 2, 2, -1, 3}, 5000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const GroupedResults r = GroupResults(row.results);
    FloatingPointModeGuard mode;
    const RuinExponent e = SolveRuinExponent(r);
    const HistoryLattice lattice = *LatticeOfHistory(r, row.capital);
    for (const std::uint64_t horizon : {1u, 10u, 1000u, 100'000u}) {
      const planning::ExactResult done = HistoryRuinWithin(lattice, e, horizon, 2'000'000'000);
      EXPECT_GE(RuinWithinWork(lattice, e, horizon), static_cast<Extended>(done.work)) << horizon;
    }
    constexpr std::uint64_t kLongest = 1'000'000'000'000'000'000u;
    EXPECT_LT(RuinWithinWork(lattice, e, kLongest), 2e9L);
    const planning::ExactResult decided = HistoryRuinWithin(lattice, e, 100'000, 2'000'000'000);
    const planning::ExactResult longest = HistoryRuinWithin(lattice, e, kLongest, 2'000'000'000);
    EXPECT_EQ(longest.bets, kLongest);
    EXPECT_EQ(longest.lower, decided.lower);
    EXPECT_EQ(longest.upper, decided.upper);
    EXPECT_LT(longest.upper - longest.lower, 1e-9L);
  }
}

}  // namespace
}  // namespace tovek::history
