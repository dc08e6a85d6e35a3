// SPDX-License-Identifier: MIT
// A drawdown of a history on its lattice, exactly: two values against the
// page's own exact program, and several against every path enumerated.
#include "history/history_drawdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "planning/drawdown_exact.h"
#include "planning/drawdown_walk.h"
#include "planning/largest_drawdown.h"
#include "ruin/fixed_amount.h"
#include "ruin/floating_point_mode.h"

namespace tovek::history {
namespace {

planning::ExactResult Drawdown(const GroupedResults& r, Extended capital, Extended drawdown, std::uint64_t horizon,
                               std::uint64_t work = 2'000'000'000) {
  FloatingPointModeGuard mode;
  const std::optional<HistoryLattice> lattice = LatticeOfHistory(r, capital);
  EXPECT_TRUE(lattice.has_value());
  return HistoryDrawdownWithin(*lattice, SolveRuinExponent(r), *WholeYen(drawdown), horizon, work);
}

// W and −L are the fixed-amount page's walk: its exact drawdown program,
// with the same rule at ruin, gives the same chance; drawdowns below and
// above the capital.
TEST(HistoryDrawdownWithin, TwoValuesGiveThePagesExactProgram) {
  const struct {
    std::uint64_t wins, losses;
    Extended win, loss, capital, drawdown;
    std::uint64_t horizon;
  } rows[] = {{11, 9, 1, 1, 20, 10, 1000}, {11, 9, 1, 1, 5, 8, 300}, {3, 2, 2, 1, 5, 3, 200}, {1, 1, 1, 1, 3, 2, 50}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.drawdown));
    const GroupedResults r = FromGroups({-row.loss, row.win}, {row.losses, row.wins});
    const planning::ExactResult history = Drawdown(r, row.capital, row.drawdown, row.horizon);
    FloatingPointModeGuard mode;
    const Extended p = 100 * static_cast<Extended>(row.wins) / static_cast<Extended>(row.wins + row.losses);
    const FixedAmountEntries e{p, row.win, row.loss, row.capital};
    const planning::DrawdownWalk walk = planning::FixedAmountDrawdownWalk(e, std::get<RuinWalk>(FixedAmountWalk(e)));
    const planning::DrawdownDepth depth = planning::DepthAsked(walk, planning::DepthOfDrawdown(walk, row.drawdown));
    const planning::DrawdownResult page = planning::DrawdownWithin(walk, depth, {row.horizon, 2'000'000'000});
    EXPECT_NEAR(static_cast<double>(history.lower), static_cast<double>(page.lower), 1e-9);
    EXPECT_NEAR(static_cast<double>(history.upper), static_cast<double>(page.upper), 1e-9);
    EXPECT_LT(history.upper - history.lower, 1e-9L);
  }
}

// Every path of 8 bets drawn from {2, −1, −3, 1}: the largest fall from
// the running peak, the walk stopped at ruin and no fall counted below it.
TEST(HistoryDrawdownWithin, HoldsEveryPathEnumerated) {
  const std::vector<Extended> results{-3, -1, 1, 2};
  const GroupedResults r = GroupResults(results);
  for (const int capital : {2, 4}) {
    for (const int drawdown : {1, 3, 5}) {
      SCOPED_TRACE(capital * 10 + drawdown);
      double reached = 0;
      std::function<void(int, Extended, Extended, double)> walk = [&](int bet, Extended s, Extended peak,
                                                                      double chance) {
        if (std::min(peak - s, peak) >= drawdown) {
          reached += chance;
          return;
        }
        if (s <= 0 || bet == 8) return;
        for (const Extended x : results) walk(bet + 1, s + x, std::max(peak, s + x), chance / 4);
      };
      walk(0, capital, capital, 1);
      const planning::ExactResult exact = Drawdown(r, capital, drawdown, 8);
      EXPECT_LE(static_cast<double>(exact.lower), 100 * reached * (1 + 1e-15));
      EXPECT_GE(static_cast<double>(exact.upper), 100 * reached * (1 - 1e-15));
      EXPECT_LT(exact.upper - exact.lower, 1e-11L);
    }
  }
}

TEST(HistoryDrawdownWithin, OwnsUpWhenTheWorkRunsOut) {
  const GroupedResults r = GroupResults({-3, -1, 1, 2});
  const planning::ExactResult full = Drawdown(r, 20, 6, 500);
  const planning::ExactResult cut = Drawdown(r, 20, 6, 500, 200);
  EXPECT_LT(cut.bets, 500u);
  EXPECT_LE(cut.lower, full.lower);
  EXPECT_GE(cut.upper, full.upper);
}

// A fall of x within H bets starts from one of H capitals, each falling x
// ever with chance at most exp(−θ⁻·x): the bound holds the exact chance at
// every depth, and where the work runs out it keeps the percentiles below
// the 95th's ln(20·H)/θ⁻, each at most the one above it.
TEST(HistoryLargestDrawdown, TheBoundOfAFallKeepsTheSearchInOrderWhenTheWorkRunsOut) {
  const GroupedResults r = GroupResults({3, 1, -2, -2, 4, -1, 1, -3, 2, 2, -1, 3});
  FloatingPointModeGuard mode;
  const RuinExponent e = SolveRuinExponent(r);
  for (const std::uint64_t horizon : {20u, 500u}) {
    for (const Extended depth : {2.0L, 6.0L, 12.0L, 20.0L}) {
      SCOPED_TRACE(static_cast<double>(horizon * 100 + depth));
      const planning::ExactResult exact = Drawdown(r, 10, depth, horizon);
      EXPECT_GE(FallChanceBound(e, horizon, depth), exact.lower);
    }
  }
  EXPECT_EQ(FallChanceBound(SolveRuinExponent(FromGroups({-1, 1}, {1, 1})), 10, 5), 100);
  planning::SerialExecutor serial;
  const HistoryLattice lattice = *LatticeOfHistory(r, 10);
  const HistoryLargestDrawdown full = HistoryLargestDrawdownWithin(lattice, e, 500, 2'000'000'000, {0, 0, 0}, serial);
  const HistoryLargestDrawdown starved = HistoryLargestDrawdownWithin(lattice, e, 500, 100'000, {0, 0, 0}, serial);
  const std::array<planning::QuantileBracket, 3> rising{starved.p5, starved.median, starved.p95};
  const std::array<planning::QuantileBracket, 3> known{full.p5, full.median, full.p95};
  for (std::size_t i = 0; i < rising.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(rising[i].lower, known[i].lower);
    EXPECT_GE(rising[i].upper, known[i].upper);
    EXPECT_LE(rising[i].upper, std::log(20 * 500.0L) / e.lower + 1);
    if (i > 0) {
      EXPECT_LE(rising[i - 1].upper, rising[i].upper);
    }
  }
  // The work did run out; without the bound the 95th would reach up to the
  // highest peak, 10 + 500·4.
  EXPECT_LT(starved.p95.lower, starved.p95.upper);
  // and the answer says so, where the full search does not.
  EXPECT_TRUE(starved.work_ran_out);
  EXPECT_FALSE(full.work_ran_out);
}

// Two values: the page's exact quantiles of the largest drawdown; and
// for several, the percentiles of every path enumerated, whatever the
// guesses the search starts from.
TEST(HistoryLargestDrawdown, ThePagesQuantilesAndEveryPathsPercentiles) {
  planning::SerialExecutor serial;
  {
    const GroupedResults r = FromGroups({-1, 1}, {9, 11});
    FloatingPointModeGuard mode;
    const HistoryLargestDrawdown history = HistoryLargestDrawdownWithin(*LatticeOfHistory(r, 20), SolveRuinExponent(r), 1000,
                                                                         2'000'000'000, {0, 0, 0}, serial);
    const FixedAmountEntries e{55, 1, 1, 20};
    const planning::DrawdownWalk walk = planning::FixedAmountDrawdownWalk(e, std::get<RuinWalk>(FixedAmountWalk(e)));
    const planning::LargestDrawdown page = planning::LargestDrawdownWithin(walk, {1000, 2'000'000'000});
    EXPECT_EQ(history.median.lower, page.median.lower);
    EXPECT_EQ(history.median.upper, page.median.upper);
    EXPECT_EQ(history.p95.lower, page.p95.lower);
    EXPECT_EQ(history.p95.upper, page.p95.upper);
    EXPECT_LE(history.p5.upper, history.median.lower);
  }
  // Capitals on the lattice and off it (2.5: a fall at ruin from a peak of
  // 2.5 + P): the percentiles of the enumerated distribution lie in the
  // brackets.
  const std::vector<Extended> results{-3, -1, 1, 2};
  for (const Extended capital : {4.0L, 2.5L}) {
    SCOPED_TRACE(static_cast<double>(capital));
    std::vector<std::pair<Extended, double>> falls;  // largest drawdown, chance
    std::function<void(int, Extended, Extended, Extended, double)> walk = [&](int bet, Extended s, Extended peak,
                                                                                Extended largest, double chance) {
      largest = std::max(largest, std::min(peak - s, peak));
      if (s <= 0 || bet == 8) {
        falls.push_back({largest, chance});
        return;
      }
      for (const Extended x : results) walk(bet + 1, s + x, std::max(peak, s + x), largest, chance / 4);
    };
    walk(0, capital, capital, 0, 1);
    // The largest x with P(largest ≥ x) ≥ level: the largest value taken
    // whose upper tail holds the level, the tails summed from the top.
    std::sort(falls.begin(), falls.end());
    const auto quantile = [&](double level) {
      double tail = 0;
      for (auto it = falls.rbegin(); it != falls.rend(); ++it) {
        tail += it->second;
        const bool last_of_value = std::next(it) == falls.rend() || std::next(it)->first != it->first;
        if (last_of_value && tail >= level) return it->first;
      }
      return Extended{0};
    };
    FloatingPointModeGuard mode;
    const HistoryLattice lattice = *LatticeOfHistory(GroupResults(results), capital);
    const RuinExponent exponent = SolveRuinExponent(GroupResults(results));
    const HistoryLargestDrawdown exact =
        HistoryLargestDrawdownWithin(lattice, exponent, 8, 2'000'000'000, {0, 0, 0}, serial);
    // A guess far off steers the search elsewhere, and changes nothing.
    const HistoryLargestDrawdown far =
        HistoryLargestDrawdownWithin(lattice, exponent, 8, 2'000'000'000, {30, 1e9L, 2}, serial);
    EXPECT_EQ(far.p5.lower, exact.p5.lower);
    EXPECT_EQ(far.median.upper, exact.median.upper);
    EXPECT_EQ(far.p95.lower, exact.p95.lower);
    for (const auto& [bracket, level] : {std::pair{exact.p5, 0.95}, {exact.median, 0.5}, {exact.p95, 0.05}}) {
      SCOPED_TRACE(level);
      EXPECT_LE(bracket.lower, quantile(level));
      EXPECT_GE(bracket.upper, quantile(level));
      EXPECT_LE(bracket.upper - bracket.lower, 1);  // one unit of the lattice at most
    }
  }
}

}  // namespace
}  // namespace tovek::history
