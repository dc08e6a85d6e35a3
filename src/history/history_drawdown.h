// SPDX-License-Identifier: MIT
// A drawdown from the running peak within a horizon for a trade history,
// exactly, on its lattice of whole 円. The walk stops at ruin and no fall
// is counted below it: a fall of D is reached when the peak less the
// capital is at least D while the peak is at least D above ruin, or at
// ruin from a peak at least D high.
#pragma once

#include <array>
#include <cstdint>

#include "history/history_lattice.h"
#include "planning/executor.h"
#include "planning/largest_drawdown.h"
#include "planning/ruin_within_exact.h"

namespace tovek::history {

// P(largest drawdown within the horizon ≥ x) ≤ H·exp(−θ⁻·x), in ％, proven,
// for a fall of x 万円: such a fall starts from the capital at one of the H
// bets before the last, and from there it is ruin from a capital of x,
// whose chance ever is at most exp(−θ⁻·x). 100 without a positive θ⁻.
Extended FallChanceBound(const RuinExponent& exponent, std::uint64_t horizon, Extended fall);

// Lower < P(the drawdown within the horizon) ≤ Upper, in ％, proven: the
// mass that reached it less the bound on the rounding; Upper adds the
// rounding, the mass dropped as negligible and, when the work runs out,
// all the mass still alive, at most FallChanceBound. While the peak is below D above ruin no fall
// counts and the state is the capital alone; from then on it is the fall
// from the peak alone, since ruin then reaches the drawdown too. For a drawdown of whole 円 above 0.
// Inside a FloatingPointModeGuard. Where `stop` is set, it ends by Stopped.
planning::ExactResult HistoryDrawdownWithin(const HistoryLattice& lattice, const RuinExponent& exponent,
                                            std::int64_t drawdown_yen, std::uint64_t horizon, std::uint64_t work,
                                            const numeric::StopSignal* stop = nullptr);

// The state updates HistoryDrawdownWithin would make at most: its whole
// band, once for every step, every bet.
Extended DrawdownWithinWork(const HistoryLattice& lattice, std::int64_t drawdown_yen, std::uint64_t horizon);

// The 5th, 50th and 95th percentiles of the largest drawdown within the
// horizon: for each, the largest x with P(largest ≥ x) at least 95, 50 or
// 5 ％ lies in [lower, upper], in 万円. The largest drawdown takes whole
// multiples of g, and the peaks C + P·g at ruin: the search runs over the
// multiples, and where C is none, upper allows one more g. Every depth
// tried is one run of HistoryDrawdownWithin; those of one percentile share
// `work`, and the percentiles search on `executor`. The search starts from `guesses` of the three, in 万円, such as
// a small resampling gives: they steer it, and the brackets do not rest on
// them. A depth whose FallChanceBound is below a level is not followed for
// it, and keeps a search that ran out of work below the 95th percentile's
// ln(20·H)/θ⁻.
struct HistoryLargestDrawdown {
  planning::QuantileBracket p5, median, p95;
  std::uint64_t work;
  bool work_ran_out;  // a depth tried was left open for want of work
};
HistoryLargestDrawdown HistoryLargestDrawdownWithin(const HistoryLattice& lattice, const RuinExponent& exponent,
                                                    std::uint64_t horizon, std::uint64_t work,
                                                    const std::array<Extended, 3>& guesses,
                                                    planning::Executor& executor);

}  // namespace tovek::history
