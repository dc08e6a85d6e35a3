// SPDX-License-Identifier: MIT
#include "numeric/sample_quantile.h"

#include <algorithm>
#include <cmath>

#include "numeric/normal_z.h"

namespace tovek::numeric {
namespace {

// The value at a rank counted from 1 at the bottom, the rank held to the
// sample.
double AtRank(const std::vector<double>& sorted, double rank) {
  const double held = std::clamp(rank, 1.0, static_cast<double>(sorted.size()));
  return sorted[static_cast<std::size_t>(held) - 1];
}

// Half the width of the interval of ranks around n·level.
double HalfWidth(double n, double level) { return Z95() * std::sqrt(n * level * (1 - level)); }

}  // namespace

SampleQuantile QuantileOfSorted(const std::vector<double>& sorted, double level) {
  const auto n = static_cast<double>(sorted.size());
  const double half = HalfWidth(n, level);
  return {AtRank(sorted, std::ceil(n * level)), AtRank(sorted, std::floor(n * level - half)),
          AtRank(sorted, std::ceil(n * level + half))};
}

SampleQuantile QuantileFromTop(const std::vector<double>& sorted, double level) {
  const auto n = static_cast<double>(sorted.size());
  const double half = HalfWidth(n, level);
  // With `count` values at or above it: rank n − ⌈count⌉ + 1 from the bottom.
  const auto from_top = [&](double count) { return AtRank(sorted, n - std::ceil(count) + 1); };
  return {from_top(level * n), from_top(level * n + half), from_top(level * n - half)};
}

}  // namespace tovek::numeric
