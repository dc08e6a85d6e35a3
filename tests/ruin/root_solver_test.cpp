// SPDX-License-Identifier: MIT
#include "ruin/root_solver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "expect_error.h"
#include "near.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"

namespace tovek {
namespace {

// f(x) = p·x^(r+1) − x + (1 − p), bisected far past the solver's tolerance
// with the library's pow: an independent reference for the root.
long double ReferenceRoot(long double p, long double r) {
  long double lo = 0;
  long double hi = std::exp(-std::log(p * (r + 1)) / r);
  for (int i = 0; i < 200; ++i) {
    const long double mid = (lo + hi) / 2;
    const long double f = p * std::pow(mid, r + 1) - mid + (1 - p);
    (f > 0 ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

struct RootCase {
  const char* name;
  long double p;
  long double r;
  int rounds;
};

void PrintTo(const RootCase& c, std::ostream* os) {
  *os << c.name << " (p " << static_cast<double>(c.p) << ", r " << static_cast<double>(c.r) << ")";
}

class RootSolverRounds : public ::testing::TestWithParam<RootCase> {};

// The starting hi decides the count: 24 from 0.8388608 up, 23 from
// 0.4194304, else 22.
TEST_P(RootSolverRounds, ConvergesWithinHalfTheToleranceInTheExpectedRounds) {
  const RootCase& c = GetParam();
  FloatingPointModeGuard mode;
  const RuinRootSearch search = SearchRuinRoot(c.p, c.r);
  EXPECT_EQ(search.rounds, c.rounds);
  EXPECT_NEAR_EXT(search.root, ReferenceRoot(c.p, c.r), 5e-8L);
  EXPECT_GT(search.root, 0);
  EXPECT_LT(search.root, 1);
  EXPECT_EQ(FindRuinRoot(c.p, c.r), search.root);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, RootSolverRounds,
    ::testing::Values(RootCase{"EvenMoneyAtSixty", 0.6L, 1, 23},           // root 2/3, hi 0.8333
                      RootCase{"EvenMoneyAtFiftyFive", 0.55L, 1, 24},      // root 9/11, hi 0.9091
                      RootCase{"DoubleGainAtSixty", 0.6L, 2, 23},          // root 0.4574271
                      RootCase{"NearlyCertainWin", 0.99L, 1, 23},          // root 1/99, hi 0.505
                      RootCase{"TinyGainNearlyCertain", 0.9999L, 0.01L, 22},  // hi 0.373
                      RootCase{"JustAboveBreakEven", 0.500001L, 1, 24}),   // root 0.999996
    [](const ::testing::TestParamInfo<RootCase>& row) { return row.param.name; });

TEST(RootSolver, KnownRootsToTheToleranceRequired) {
  EXPECT_NEAR_EXT(FindRuinRoot(0.6L, 1), 2.0L / 3, 5e-8L);
  EXPECT_NEAR_EXT(FindRuinRoot(0.55L, 1), 9.0L / 11, 5e-8L);
  EXPECT_NEAR_EXT(FindRuinRoot(0.6L, 2), 0.4574271L, 1e-7L);
  EXPECT_NEAR_EXT(FindRuinRoot(0.99L, 1), 1.0L / 99, 5e-8L);
  EXPECT_NEAR_EXT(FindRuinRoot(0.500001L, 1), 0.999996L, 1e-6L);
}

// With r = 1e30 the starting hi is exactly 1 and p·mid^(r+1) underflows to
// 0, so f(mid) = 1 − p − mid is exactly 0 at mid = 1 − p.
TEST(RootSolver, ExactRootAtAMidpointEndsTheSearchAtOnce) {
  FloatingPointModeGuard mode;
  const RuinRootSearch half = SearchRuinRoot(0.5L, 1e30L);
  EXPECT_EQ(half.root, 0.5L);
  EXPECT_EQ(half.rounds, 1);
  const RuinRootSearch quarter = SearchRuinRoot(0.75L, 1e30L);
  EXPECT_EQ(quarter.root, 0.25L);
  EXPECT_EQ(quarter.rounds, 2);
}

// The root, about 1e-15, lies below the tolerance: lo stays 0 and the
// result is the starting hi (about 0.5) halved 24 times.
TEST(RootSolver, RootBelowTheToleranceIsNotResolved) {
  FloatingPointModeGuard mode;
  const long double p = 1 - 1e-15L;
  const RuinRootSearch search = SearchRuinRoot(p, 1);
  const long double start_hi = std::exp(-std::log(p * 2));
  EXPECT_EQ(search.rounds, 23);
  EXPECT_NEAR_EXT(search.root, start_hi / (1 << 24), 1e-15L);
  EXPECT_NEAR_EXT(search.root, 2.98e-8L, 0.01e-8L);
}

TEST(RootSolver, GainNearTheTopOfTheRangeOverflowsOnlyBelowHalf) {
  // Second midpoint 0.25: (r + 1)·ln 0.25 is beyond the range.
  EXPECT_THROW_MSG(FindRuinRoot(0.9L, 1e4932L), EOverflow, "Floating point overflow");
  // Here every midpoint stays at 0.5 or above.
  FloatingPointModeGuard mode;
  const RuinRootSearch search = SearchRuinRoot(0.45L, 1e4932L);
  EXPECT_EQ(search.rounds, 24);
  EXPECT_NEAR_EXT(search.root, 0.55L, 1e-7L);
}

}  // namespace
}  // namespace tovek
