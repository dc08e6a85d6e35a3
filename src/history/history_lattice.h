// SPDX-License-Identifier: MIT
// Ruin within a horizon for a trade history, exactly, where its results
// and the capital are whole 円: the capital then moves on a lattice of
// g 円, g the greatest common divisor of the results, and the chance of
// ruin within t bets is a sum over finitely many lattice states.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "history/ruin_exponent.h"
#include "history/whole_yen.h"
#include "planning/ruin_within_exact.h"
#include "ruin/extended.h"

namespace tovek::history {

struct HistoryLattice {
  std::vector<std::int64_t> steps;  // each distinct result, in units of g 円
  std::vector<std::uint64_t> counts;
  std::uint64_t trades;
  std::int64_t unit_yen;     // g
  std::int64_t capital_yen;  // C
  std::int64_t depth;        // ruin is a fall of `depth` units or more: ⌈C/g⌉
};

// The most states a program on the lattice holds in one band: 2^23 of 16
// bytes, 128 MiB, held twice.
inline constexpr std::uint64_t kMostLatticeStates = 1 << 23;

// The history's lattice, when every result and the capital are whole 円
// (the extended value of each is the rounding of a whole number of 円
// over 10,000), and the span of each in units is at most kMostLatticeSpan.
std::optional<HistoryLattice> LatticeOfHistory(const GroupedResults& results, Extended capital);

// The state updates HistoryRuinWithin would make at most: the band of
// live states widens by the span of the steps each bet, up to the states
// below the height at which they are set aside, each updated once for
// every step and once more as the next band is cleared. With an edge the
// band is sure to be empty after a number of bets that a Chernoff bound
// gives, whatever the horizon, and nothing is computed after it. A lattice
// of 1 円 under results of five digits asks for far more than any work
// allows: the answer is then simulated instead.
Extended RuinWithinWork(const HistoryLattice& lattice, const RuinExponent& exponent, std::uint64_t horizon);

// Lower < P(ruin within the horizon) ≤ Upper, in ％, proven: the ruined
// mass less the bound on the rounding; Upper adds the rounding, the states
// set aside so high that exp(−θ⁻·S) of their capital S is below 10^-30,
// and, when the work runs out or the band would pass kMostLatticeStates,
// all the mass still alive. Without θ (no
// positive mean) nothing is set aside. Inside a FloatingPointModeGuard.
// Where `stop` is set, it ends by Stopped.
planning::ExactResult HistoryRuinWithin(const HistoryLattice& lattice, const RuinExponent& exponent,
                                        std::uint64_t horizon, std::uint64_t work,
                                        const numeric::StopSignal* stop = nullptr);

}  // namespace tovek::history
