// SPDX-License-Identifier: MIT
// The doubt in a measured win rate: k wins in N bets.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "ruin/extended.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/ruin_outcome.h"

namespace tovek::planning {

// The exact two-sided Clopper–Pearson interval for p at `confidence` (a
// fraction, 0.95 by default), as Boost.Math's binomial distribution finds
// it: the lower end is the α/2 quantile of Beta(k, N − k + 1), 0 for k = 0,
// and the upper end the 1 − α/2 quantile of Beta(k + 1, N − k), 1 for
// k = N, with α = 1 − confidence. k need not be whole: a win rate measured
// as 60 ％ of 50 bets is 30 wins. Boost's errors keep their reason.
struct WinRateInterval {
  Extended lower;
  Extended upper;
};

WinRateInterval ClopperPearson(Extended wins, Extended bets, Extended confidence);

// How many bets it takes to trust the edge.
enum class TrustKind {
  Bets,       // `bets` bets
  Never,      // the measured rate itself does not beat break-even
  BeyondCap,  // more than kMostBets: the search stops there
};

struct BetsToTrust {
  TrustKind kind;
  std::uint64_t bets;  // for Bets
};

// What a page says at the ends of the interval.
struct DoubtAnswer {
  WinRateInterval interval;
  WinRateInterval interval_percent;  // the same in ％, as it is shown
  // Ruin lies between the lower bound at the upper end of p and the upper
  // bound at the lower end.
  Extended ruin_lower;
  Extended ruin_upper;
  bool lower_end_has_edge;  // the lower end of p beats break-even
  // On the fixed-ratio page break-even is of the growth, ln(1 + R·h) against
  // ln(1 − h), which a large stake puts above that of the expectation,
  // p·R = 1 − p: where the lower end, or the measured rate, lies between
  // the two, the bet's expectation is positive and its growth is not.
  bool lower_end_grows_not;
  bool measured_grows_not;
  // The fewest bets at the same measured win rate whose interval's lower end
  // still beats break-even, searched up to kMostBets.
  BetsToTrust bets_to_trust;
};

// The most bets a measurement may count, and the most the search for the
// bets to trust tries: Boost's quantiles hold to well beyond.
inline constexpr std::uint64_t kMostBets = 1'000'000'000'000;

using DoubtOrRefusal = std::variant<DoubtAnswer, RuinRefusal>;

// For a page's other entries (the win rate in `entries` is not read), k
// wins in N bets and the confidence as a fraction. N must be a whole number
// from 1 to kMostBets and k lie in [0, N]; the page's refusals come first,
// decided on the entries alone.
DoubtOrRefusal WinRateDoubt(FixedAmountEntries entries, Extended wins, Extended bets,
                            Extended confidence);
DoubtOrRefusal WinRateDoubt(FixedRatioEntries entries, Extended wins, Extended bets,
                            Extended confidence);

}  // namespace tovek::planning
