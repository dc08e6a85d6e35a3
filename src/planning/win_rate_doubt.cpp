// SPDX-License-Identifier: MIT
#include "planning/win_rate_doubt.h"

#include <cmath>

#include "planning/boost_error_policy.h"
// After the policy's handlers, which its instances call.
#include <boost/math/distributions/binomial.hpp>

#include "planning/planning_refusals.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::planning {
namespace {

using Binomial = boost::math::binomial_distribution<Extended, BoostPolicy>;

// The refusals of k, N and the confidence, after the page's own.
std::optional<RuinRefusal> RefuseMeasurement(Extended wins, Extended bets, Extended confidence) {
  if (!(bets >= 1 && bets <= static_cast<Extended>(kMostBets) && std::floor(bets) == bets)) {
    return RuinRefusal{kBetCountRefusal};
  }
  if (!(wins >= 0 && wins <= bets)) return RuinRefusal{kWinCountRefusal};
  if (!(confidence > 0 && confidence < 1)) return RuinRefusal{kConfidenceRefusal};
  return std::nullopt;
}

// The fewest bets at the measured rate whose interval's lower end beats
// break-even: the lower end rises with the bets, so double, then bisect.
// The doubling stops at the cap, which is tried itself.
BetsToTrust FewestBetsToTrust(Extended rate, Extended break_even, Extended confidence) {
  if (!(rate > break_even)) return {TrustKind::Never, 0};
  const auto trusted = [&](std::uint64_t bets) {
    const auto n = static_cast<Extended>(bets);
    return ClopperPearson(rate * n, n, confidence).lower > break_even;
  };
  std::uint64_t above = 1;
  std::uint64_t below = 0;  // not trusted, or 0
  while (!trusted(above)) {
    if (above == kMostBets) return {TrustKind::BeyondCap, 0};
    below = above;
    above = std::min(above * 2, kMostBets);
  }
  while (above - below > 1) {
    const std::uint64_t mid = below + (above - below) / 2;
    (trusted(mid) ? above : below) = mid;
  }
  return {TrustKind::Bets, above};
}

// The win rate above which a bet's expectation is positive: for the
// fixed-amount page the walk's own break-even, for the fixed-ratio page
// p·R > 1 − p, below the walk's.
Extended ExpectationBreakEven(const FixedAmountEntries&, const RuinWalk& walk) { return BreakEvenWinRate(walk.r); }
Extended ExpectationBreakEven(const FixedRatioEntries& e, const RuinWalk&) { return BreakEvenWinRate(e.ratio); }

std::optional<RuinRefusal> PageRefusal(const FixedAmountEntries& e) { return FixedAmountRefusal(e); }
std::optional<RuinRefusal> PageRefusal(const FixedRatioEntries& e) { return FixedRatioRefusal(e); }

template <typename Entries, typename Page>
DoubtOrRefusal Doubt(Entries entries, Extended wins, Extended bets, Extended confidence,
                     Page walk_of) {
  using namespace x87;
  FloatingPointModeGuard mode;
  entries.win_rate = 50;  // a win rate that passes its test: the others decide
  if (const std::optional<RuinRefusal> refusal = PageRefusal(entries)) return *refusal;
  if (const std::optional<RuinRefusal> refusal = RefuseMeasurement(wins, bets, confidence)) {
    return *refusal;
  }
  const WalkOrRefusal walk = walk_of(entries);
  const Extended break_even = BreakEvenWinRate(std::get<RuinWalk>(walk).r);
  // The page's outcome at the win rate p; refused when 100·p rounds to 100.
  const auto outcome_at = [&](Extended p) {
    entries.win_rate = Mul(p, 100);
    return OutcomeOf(walk_of(entries));
  };

  DoubtAnswer answer{};
  answer.interval = ClopperPearson(wins, bets, confidence);
  const WinRateInterval& p = answer.interval;
  answer.interval_percent = {Mul(100, p.lower), Mul(100, p.upper)};
  answer.lower_end_has_edge = p.lower > break_even;
  const Extended expectation_break_even = ExpectationBreakEven(entries, std::get<RuinWalk>(walk));
  answer.lower_end_grows_not = !answer.lower_end_has_edge && p.lower > expectation_break_even;
  const Extended measured = Div(wins, bets);
  answer.measured_grows_not = !(measured > break_even) && measured > expectation_break_even;
  // At p = 1 no bet is lost: no ruin. Without an edge at the lower end ruin
  // is certain there.
  const RuinOutcome at_upper_end = outcome_at(p.upper);
  answer.ruin_lower = at_upper_end.IsBounds() ? at_upper_end.Bounds().Lower : 0;
  answer.ruin_upper = 100;
  if (answer.lower_end_has_edge) {
    const RuinOutcome at_lower_end = outcome_at(p.lower);
    if (at_lower_end.IsBounds()) answer.ruin_upper = at_lower_end.Bounds().Upper;
  }
  answer.bets_to_trust = FewestBetsToTrust(Div(wins, bets), break_even, confidence);
  return answer;
}

}  // namespace

WinRateInterval ClopperPearson(Extended wins, Extended bets, Extended confidence) {
  const Extended half_alpha = (1 - confidence) / 2;
  return {Binomial::find_lower_bound_on_p(bets, wins, half_alpha, Binomial::clopper_pearson_exact_interval),
          Binomial::find_upper_bound_on_p(bets, wins, half_alpha, Binomial::clopper_pearson_exact_interval)};
}

DoubtOrRefusal WinRateDoubt(FixedAmountEntries entries, Extended wins, Extended bets,
                            Extended confidence) {
  return Doubt(entries, wins, bets, confidence,
               [](const FixedAmountEntries& e) { return FixedAmountWalk(e); });
}

DoubtOrRefusal WinRateDoubt(FixedRatioEntries entries, Extended wins, Extended bets,
                            Extended confidence) {
  return Doubt(entries, wins, bets, confidence,
               [](const FixedRatioEntries& e) { return FixedRatioWalk(e); });
}

}  // namespace tovek::planning
