// SPDX-License-Identifier: MIT
// Quantiles of a simulated sample, with the order statistics of their 95 ％
// interval, distribution-free.
#pragma once

#include <vector>

namespace tovek::numeric {

struct SampleQuantile {
  double value;
  double lower;
  double upper;
};

// The percentile `level` of ascending values: the value at rank ⌈n·level⌉,
// with the ranks n·level ∓ 1.96·√(n·level·(1 − level)) as its interval,
// rounded outwards and held to the sample. Not for an empty sample.
SampleQuantile QuantileOfSorted(const std::vector<double>& sorted, double level);

// Counted from the top: the largest value with at least n·level of the
// ascending values at it or above, and as its interval the values with
// ⌈n·level ± 1.96·√(n·level·(1 − level))⌉ at or above them. Not for an
// empty sample.
SampleQuantile QuantileFromTop(const std::vector<double>& sorted, double level);

}  // namespace tovek::numeric
