// SPDX-License-Identifier: MIT
// The ruin exponent of a trade history: θ > 0 with
// (1/m)·Σ exp(−θ·Xᵢ) = 1 over the m results, bracketed and proven by the
// signs of the equation. exp(−θ·S) is then a martingale of the capital S,
// and ruin ever from a capital C lies in (exp(−θ·(C + Lmax)), exp(−θ·C)].
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ruin/extended.h"
#include "ruin/ruin_outcome.h"

namespace tovek::history {

// The results grouped by value, ascending: real lists repeat their values,
// and the equation needs each value once.
struct GroupedResults {
  std::vector<Extended> values;
  std::vector<std::uint64_t> counts;
  std::uint64_t trades = 0;
  Extended mean = 0;          // rounded; its sign is decided exactly
  Extended largest_loss = 0;  // Lmax, as a positive amount; 0 without a loss
  bool positive_mean = false;
};
// `written_sign` is the sign of the results' sum as they were written, where
// it is known: it decides the mean's sign, which their binary roundings
// can tip.
GroupedResults GroupResults(std::vector<Extended> results, std::optional<int> written_sign = std::nullopt);
// The same from values already grouped, ascending and distinct.
GroupedResults FromGroups(std::vector<Extended> values, std::vector<std::uint64_t> counts);

// Grouped results read in place: values ascending and distinct, counts
// beside them of which some may be 0, as a resample's that drew no trade
// of a group. A group of count 0 is as if it were not there, so a resample
// shares its history's values instead of copying those it drew.
struct GroupsView {
  std::span<const Extended> values;
  std::span<const std::uint64_t> counts;
  std::size_t groups = 0;  // of a count above 0
  std::uint64_t trades = 0;
  Extended mean = 0;
  Extended largest_loss = 0;
  bool positive_mean = false;
};
GroupsView ViewOf(const GroupedResults& results);
GroupsView CountedGroups(std::span<const Extended> values, std::span<const std::uint64_t> counts);

enum class ExponentKind {
  Found,   // lower < θ < upper
  NoLoss,  // nothing is ever lost, whatever the mean: ruin is 0
  NoEdge,  // something is lost and the mean is not positive: ruin is certain
  Empty,   // no result at all
};

struct RuinExponent {
  ExponentKind kind;
  Extended lower;
  Extended upper;
};

// Inside a FloatingPointModeGuard: the equation is evaluated in the
// checked x87 arithmetic, and a fault is raised as the page raises it.
RuinExponent SolveRuinExponent(const GroupedResults& results);
RuinExponent SolveRuinExponent(const GroupsView& groups);

// 100·exp(−θ⁺·(C + Lmax)) < P ≤ 100·exp(−θ⁻·C), in ％, rounded outward.
RuinBounds HistoryRuinEver(const GroupedResults& results, const RuinExponent& exponent, Extended capital);

}  // namespace tovek::history
