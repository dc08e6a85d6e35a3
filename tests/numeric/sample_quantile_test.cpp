// SPDX-License-Identifier: MIT
#include "numeric/sample_quantile.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovek::numeric {
namespace {

// Checks quantiles and their intervals as members of a sorted sample, picked by rank from the
// bottom or from the top. OneTo makes each value equal its rank, so the expected figures can be
// read as ranks. A last test sweeps levels for what must hold whatever the figures.
std::vector<double> OneTo(int n) {
  std::vector<double> values;
  for (int i = 1; i <= n; ++i) values.push_back(i);
  return values;
}

struct Case {
  const char* name;
  std::vector<double> sorted;
  double level;
  // In the order value, lower, upper: {50, 40, 60} is 50 within 40 to 60.
  SampleQuantile expected;
};

void ExpectQuantile(const SampleQuantile& got, const Case& c) {
  // Exact, as the results are members of the sample, not interpolated between them.
  EXPECT_EQ(got.value, c.expected.value) << c.name;
  EXPECT_EQ(got.lower, c.expected.lower) << c.name;
  EXPECT_EQ(got.upper, c.expected.upper) << c.name;
}

TEST(SampleQuantile, FromTheBottomTakesRanksAndRoundsTheIntervalOutwards) {
  // Ranks off the end are held to the sample: for the 5th of 1..100, ⌊5 − 4.27⌋ is 0 and becomes
  // 1.
  const std::vector<Case> cases = {
      // half = 1.96·5 = 9.8: ranks ⌊40.2⌋ and ⌈59.8⌉
      {"median of 1..100", OneTo(100), 0.5, {50, 40, 60}},
      // half = 1.96·√4.75 = 4.27: ranks ⌊90.7⌋ and ⌈99.3⌉
      {"95th of 1..100", OneTo(100), 0.95, {95, 90, 100}},
      // n·level = 5 exactly: rank 5, not 6
      {"5th of 1..100", OneTo(100), 0.05, {5, 1, 10}},
      {"ties", {1, 2, 2, 2, 3}, 0.5, {2, 1, 3}},
      {"one value", {7}, 0.05, {7, 7, 7}},
      {"all alike", std::vector<double>(1000, -2.5), 0.25, {-2.5, -2.5, -2.5}},
      {"level 1", OneTo(10), 1.0, {10, 10, 10}},
  };
  for (const Case& c : cases) ExpectQuantile(QuantileOfSorted(c.sorted, c.level), c);
}

TEST(SampleQuantile, FromTheTopHasTheLevelAtOrAbove) {
  // Rank r from the top of 1..100 is the value 101 − r, so the larger rank gives the lower bound:
  // 60 gives 41, and 41 gives 60.
  const std::vector<Case> cases = {
      // 50 of 100 at 51 or above; its interval counts ⌈50 ± 9.8⌉ from the top
      {"median of 1..100", OneTo(100), 0.5, {51, 41, 60}},
      // 5 at 96 or above; ⌈5 + 4.27⌉ = 10 and ⌈5 − 4.27⌉ = 1 from the top
      {"top 5 of 1..100", OneTo(100), 0.05, {96, 91, 100}},
      {"ties", {1, 2, 2, 2, 3}, 0.5, {2, 1, 3}},
      {"one value", {7}, 0.05, {7, 7, 7}},
      {"all alike", std::vector<double>(1000, 4), 0.05, {4, 4, 4}},
  };
  for (const Case& c : cases) ExpectQuantile(QuantileFromTop(c.sorted, c.level), c);
}

TEST(SampleQuantile, TheIntervalHoldsTheValueAndStaysInTheSample) {
  const std::vector<double> values = OneTo(1001);
  // The outer levels push ranks past the ends: at 0.999, 999.999 + 1.96 rounds up to 1002, beyond
  // the 1001 values.
  for (const double level : {0.001, 0.05, 0.25, 0.5, 0.75, 0.95, 0.999}) {
    for (const SampleQuantile q : {QuantileOfSorted(values, level), QuantileFromTop(values, level)}) {
      EXPECT_LE(q.lower, q.value) << level;
      EXPECT_LE(q.value, q.upper) << level;
      EXPECT_GE(q.lower, 1) << level;
      EXPECT_LE(q.upper, 1001) << level;
    }
  }
}

}  // namespace
}  // namespace tovek::numeric
