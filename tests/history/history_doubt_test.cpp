// SPDX-License-Identifier: MIT
// The resampled doubt of a history: the same interval on any number of
// threads, an interval that covers the true exponent as often
// as it says, that narrows as 1/√m, and trades enough for the target.
#include "history/history_doubt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "ruin/floating_point_mode.h"
#include "support/thread_executor.h"

namespace tovek::history {
namespace {

GroupedResults Repeat(const std::vector<Extended>& list, int times) {
  std::vector<Extended> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), list.begin(), list.end());
  return GroupResults(all);
}

RuinExponent Solve(const GroupedResults& r) {
  FloatingPointModeGuard mode;
  return SolveRuinExponent(r);
}

const std::vector<Extended> kList{3, 1, -2, -2, 4, -1, 0.5L, -3, 2, 1.5L, -1, 2.5L};

TEST(ResampledExponent, TheSeedFixesTheIntervalOnAnyNumberOfThreads) {
  const GroupedResults r = Repeat(kList, 20);
  planning::SerialExecutor serial;
  test_support::ThreadExecutor threads(4);
  const ResampleSettings settings{500, 7, 0.95L};
  const ExponentInterval a = ResampledExponent(r, settings, serial);
  const ExponentInterval b = ResampledExponent(r, settings, threads);
  EXPECT_EQ(a.lower, b.lower);
  EXPECT_EQ(a.upper, b.upper);
  const ExponentInterval other = ResampledExponent(r, {500, 8, 0.95L}, serial);
  EXPECT_NE(a.lower, other.lower);
  const RuinExponent e = Solve(r);
  EXPECT_LT(a.lower, e.lower);
  EXPECT_GT(a.upper, e.upper);
}

// Histories of 400 bets of the walk winning or losing 1 at p = 0.55,
// whose exponent is ln(p/q): the 90 ％ interval holds it about 9 times in 10.
TEST(ResampledExponent, CoversTheTrueExponentAsOftenAsItSays) {
  const Extended p = 0.55L, truth = std::log(p / (1 - p));
  std::mt19937_64 generator(20261222);
  std::binomial_distribution<int> wins(400, static_cast<double>(p));
  planning::SerialExecutor serial;
  constexpr int kHistories = 120;
  int covered = 0;
  for (int h = 0; h < kHistories; ++h) {
    const int k = wins(generator);
    const GroupedResults r = FromGroups({-1, 1}, {static_cast<std::uint64_t>(400 - k), static_cast<std::uint64_t>(k)});
    const ExponentInterval i = ResampledExponent(r, {400, static_cast<std::uint64_t>(h), 0.90L}, serial);
    if (i.lower <= truth && truth <= i.upper) ++covered;
  }
  EXPECT_GE(covered, 97);   // 0.9 less 3 standard deviations of 120
  EXPECT_LE(covered, 118);
}

TEST(ResampledExponent, NarrowsAsTheSquareRootOfTheTrades) {
  planning::SerialExecutor serial;
  const auto width = [&](int times) {
    const ExponentInterval i = ResampledExponent(Repeat(kList, times), {1000, 3, 0.95L}, serial);
    return static_cast<double>(i.upper - i.lower);
  };
  EXPECT_NEAR(width(40) / width(10), 0.5, 0.08);
}

TEST(ResampledExponent, CountsResamplesWithoutAnEdgeOrALoss) {
  // Three trades, one a loss: some resamples draw no loss, some only it.
  const GroupedResults r = GroupResults({-1, 2, 2});
  planning::SerialExecutor serial;
  const ExponentInterval i = ResampledExponent(r, {2000, 1, 0.95L}, serial);
  // 8/27 of the resamples lose nothing; 7/27 have no positive mean.
  EXPECT_NEAR(static_cast<double>(i.without_loss) / 2000, 8.0 / 27, 0.04);
  EXPECT_NEAR(static_cast<double>(i.without_edge) / 2000, 7.0 / 27, 0.04);
  EXPECT_EQ(i.lower, 0);
  EXPECT_EQ(i.upper, std::numeric_limits<Extended>::infinity());
  const RuinBounds across = RuinAcrossInterval(r, i, 10);
  EXPECT_EQ(across.Lower, 0);
  EXPECT_EQ(across.Upper, 100);
}

TEST(RuinAcrossInterval, HoldsTheHistorysOwnBracket) {
  const GroupedResults r = Repeat(kList, 20);
  planning::SerialExecutor serial;
  const ExponentInterval i = ResampledExponent(r, {500, 7, 0.95L}, serial);
  const RuinBounds own = HistoryRuinEver(r, Solve(r), 6);
  const RuinBounds across = RuinAcrossInterval(r, i, 6);
  EXPECT_GT(across.Lower, 0);
  EXPECT_LT(across.Lower, own.Lower);
  EXPECT_GT(across.Upper, own.Upper);
  EXPECT_LT(across.Upper, 100);
}

// A history repeated to the trades said has an interval whose lower end
// keeps ruin near the target: the square-root rule, checked by resampling.
TEST(TradesForTarget, AHistoryThatLongMeetsTheTarget) {
  const GroupedResults r = Repeat(kList, 10);
  planning::SerialExecutor serial;
  const ResampleSettings settings{1000, 5, 0.95L};
  const RuinExponent e = Solve(r);
  const ExponentInterval i = ResampledExponent(r, settings, serial);
  const Extended capital = 10;
  // A target between the history's own bound and the bound at the lower end.
  const Extended own = HistoryRuinEver(r, e, capital).Upper;
  const Extended target = own * 3;
  ASSERT_GT(RuinAcrossInterval(r, i, capital).Upper, target);
  const TradesNeeded needed = TradesForTarget(r, e, i, capital, target);
  ASSERT_EQ(needed.kind, TradesKind::Trades);
  EXPECT_GT(needed.trades, r.trades);
  const int times = static_cast<int>(std::lround(static_cast<double>(needed.trades) / static_cast<double>(kList.size())));
  const GroupedResults longer = Repeat(kList, times);
  const ExponentInterval li = ResampledExponent(longer, settings, serial);
  const Extended at_lower_end = RuinAcrossInterval(longer, li, capital).Upper;
  EXPECT_NEAR(static_cast<double>(at_lower_end / target), 1.0, 0.25);

  EXPECT_EQ(TradesForTarget(r, e, i, capital, own / 2).kind, TradesKind::Never);
}

}  // namespace
}  // namespace tovek::history
