// SPDX-License-Identifier: MIT
// The doubt in a trade history: the list is a sample of what the trader's
// bets will bring. Resampling it (the bootstrap) gives the percentile
// interval of the ruin exponent θ, the ruin bracket across that interval,
// and how long a history at the same spread would have to be for its
// interval's lower end to keep ruin at a target.
#pragma once

#include <cstdint>

#include "history/ruin_exponent.h"
#include "planning/executor.h"
#include "ruin/extended.h"
#include "ruin/ruin_outcome.h"

namespace tovek::history {

struct ResampleSettings {
  std::uint64_t resamples = 2000;
  std::uint64_t seed = 20261222;
  Extended confidence = 0.95L;  // a fraction
};

struct ExponentInterval {
  // The α/2 quantile of the resamples' proven lower ends of θ, and the
  // 1 − α/2 quantile of their upper ends; 0 stands for a resample without
  // an edge, infinity for one without a loss.
  Extended lower;
  Extended upper;
  std::uint64_t without_edge;  // resamples whose mean is not positive
  std::uint64_t without_loss;  // resamples that lose nothing
};

// Each resample draws the m trades again with replacement, from its own
// generator, seeded from the seed and the resample's number, so that a
// seed gives the same interval on any number of threads. For a history
// with an exponent. Each resample runs inside a FloatingPointModeGuard.
ExponentInterval ResampledExponent(const GroupedResults& results, const ResampleSettings& settings,
                                   planning::Executor& executor);

// Ruin from the capital across the interval: the lower bound at its upper
// end of θ, the upper bound at its lower end, in ％.
RuinBounds RuinAcrossInterval(const GroupedResults& results, const ExponentInterval& interval, Extended capital);

enum class TradesKind {
  Trades,  // `trades` trades
  Never,   // the history's own θ does not keep ruin at the target
  Beyond,  // more than kMostTrustedTrades
};

struct TradesNeeded {
  TradesKind kind;
  std::uint64_t trades;
};

inline constexpr std::uint64_t kMostTrustedTrades = 1'000'000'000'000;

// The spread of θ shrinks as 1/√m: the fewest trades n at which
// θ̂ − (θ̂ − θ_lower)·√(m/n) reaches ln(100/t)/C, the exponent at which
// ruin from C is at most t ％. θ̂ is the middle of the history's own
// proven bracket.
TradesNeeded TradesForTarget(const GroupedResults& results, const RuinExponent& exponent,
                             const ExponentInterval& interval, Extended capital, Extended target);

}  // namespace tovek::history
