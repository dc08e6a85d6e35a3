// SPDX-License-Identifier: MIT
#include "history/history_drawdown.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "planning/exact_bounds.h"
#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::history {
namespace {

using planning::kNegligibleMass;

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// The masses of one bet and the sums that leave them, rounded as the
// bound counts them.
struct Sums {
  Extended reached = 0, dropped = 0;
  std::uint64_t additions = 0;
  void Reach(Extended mass) {
    reached += mass;
    ++additions;
  }
  // Negligible mass is dropped, to count in Upper as if it reached.
  void Trim(std::vector<Extended>& cells) {
    for (Extended& cell : cells) {
      if (cell > 0 && cell < kNegligibleMass) {
        dropped += cell;
        ++additions;
        cell = 0;
      }
    }
  }
};

// The drawdown's two bands, in units: the fall it is reached at, and the
// peak the fall must start from, C + P·g ≥ D.
struct Bands {
  std::int64_t fall, peak_needed;
};
Bands BandsOf(const HistoryLattice& lattice, std::int64_t drawdown_yen) {
  const std::int64_t g = lattice.unit_yen;
  return {CeilDiv(drawdown_yen, g), std::max<std::int64_t>(0, CeilDiv(drawdown_yen - lattice.capital_yen, g))};
}

}  // namespace

Extended DrawdownWithinWork(const HistoryLattice& lattice, std::int64_t drawdown_yen, std::uint64_t horizon) {
  const auto [fall, peak_needed] = BandsOf(lattice, drawdown_yen);
  const Extended band = static_cast<Extended>(peak_needed > 0 ? peak_needed + lattice.depth - 1 : 0) +
                        static_cast<Extended>(fall);
  return band * static_cast<Extended>(lattice.steps.size()) * static_cast<Extended>(horizon);
}

Extended FallChanceBound(const RuinExponent& exponent, std::uint64_t horizon, Extended fall) {
  if (exponent.kind != ExponentKind::Found || !(exponent.lower > 0) || !(fall > 0)) return 100;
  // The exponent's product and exp round: the exponent is lowered and the
  // bound raised by more than both, and OutwardPercent raises it again.
  const Extended ever = std::exp(-exponent.lower * fall * (1 - 0x1p-60L)) * (1 + 0x1p-58L);
  return planning::OutwardPercent(std::min<Extended>(1, static_cast<Extended>(horizon) * ever), +1);
}

planning::ExactResult HistoryDrawdownWithin(const HistoryLattice& lattice, const RuinExponent& exponent,
                                            std::int64_t drawdown_yen, std::uint64_t horizon, std::uint64_t work,
                                            const numeric::StopSignal* stop) {
  TOVEK_ASSERT_CALCULATION_MODE();
  using namespace x87;
  const std::int64_t n = lattice.depth;
  const auto [fall, peak_needed] = BandsOf(lattice, drawdown_yen);
  planning::ExactResult result{};
  // Where the work runs out, or the program is not begun, the bound of a
  // fall may say more than the mass still alive.
  const Extended fall_bound =
      FallChanceBound(exponent, horizon, Div(static_cast<Extended>(drawdown_yen), kYenPerManYen));
  // While the peak is too low no fall counts, and the walk leaves that
  // phase when its capital first reaches peak_needed, a new peak: the
  // capital's place j in (−n, peak_needed) is all it needs. Then the fall
  // below the peak, d in [0, fall). Both bands are held whole, twice: one
  // larger than kMostLatticeStates, or that the work could not update once,
  // is not even begun, and its bracket is all of 0 to 100 ％.
  const Extended band = static_cast<Extended>(peak_needed + n - 1) + static_cast<Extended>(fall);
  if (band > static_cast<Extended>(kMostLatticeStates) || band * static_cast<Extended>(lattice.steps.size()) > static_cast<Extended>(work)) {
    result.upper = fall_bound;
    return result;
  }
  // The masses lie in [0, 1] and none below 10^-30 is kept: their
  // products by the chances (at least 10^-7) and their sums can neither
  // overflow nor underflow, so the loops use plain extended arithmetic, its
  // rounding counted by the bound; the chances are divided once, checked.
  std::vector<Extended> chance;
  for (const std::uint64_t count : lattice.counts) {
    chance.push_back(Div(static_cast<Extended>(count), static_cast<Extended>(lattice.trades)));
  }
  // low[j + n − 1]: the capital j units from the start, the peak below
  // peak_needed; fall_only[d]: the peak high enough, the capital d below it.
  std::vector<Extended> low(static_cast<std::size_t>(peak_needed > 0 ? peak_needed + n - 1 : 0), 0), next_low;
  std::vector<Extended> fall_only(static_cast<std::size_t>(fall), 0), next_fall;
  if (peak_needed > 0) {
    low[static_cast<std::size_t>(n - 1)] = 1;
  } else {
    fall_only[0] = 1;
  }
  Sums sums;
  // The live states, counted as the bets update them.
  std::uint64_t live = 1;
  numeric::StopPoll poll(stop);
  for (std::uint64_t bet = 0; bet < horizon; ++bet) {
    const std::uint64_t updates = live * lattice.steps.size();
    if (result.work + updates > work) break;
    result.work += updates;
    poll.After(updates);
    next_low.assign(low.size(), 0);
    next_fall.assign(fall_only.size(), 0);
    for (std::size_t i = 0; i < low.size(); ++i) {
      const Extended m = low[i];
      if (m == 0) continue;
      const std::int64_t j = static_cast<std::int64_t>(i) - (n - 1);
      for (std::size_t k = 0; k < lattice.steps.size(); ++k) {
        const std::int64_t to = j + lattice.steps[k];
        if (to <= -n) continue;  // ruined from a peak too low: not reached
        const Extended share = m * chance[k];
        Extended& cell = to >= peak_needed ? next_fall[0] : next_low[static_cast<std::size_t>(to + n - 1)];
        cell += share;
      }
    }
    for (std::size_t d = 0; d < fall_only.size(); ++d) {
      const Extended m = fall_only[d];
      if (m == 0) continue;
      for (std::size_t k = 0; k < lattice.steps.size(); ++k) {
        const Extended share = m * chance[k];
        const std::int64_t to = std::max<std::int64_t>(0, static_cast<std::int64_t>(d) - lattice.steps[k]);
        if (to >= fall) {
          sums.Reach(share);
        } else {
          Extended& cell = next_fall[static_cast<std::size_t>(to)];
          cell += share;
        }
      }
    }
    sums.Trim(next_low);
    sums.Trim(next_fall);
    low.swap(next_low);
    fall_only.swap(next_fall);
    const auto positive = [](Extended m) { return m > 0; };
    live = static_cast<std::uint64_t>(std::ranges::count_if(low, positive) + std::ranges::count_if(fall_only, positive));
    result.widest = std::max(result.widest, live);
    result.bets = bet + 1;
    if (live == 0) {
      result.bets = horizon;
      break;
    }
  }
  Extended left = 0;
  if (result.bets < horizon) {
    for (const Extended m : low) left += m;
    for (const Extended m : fall_only) left += m;
    sums.additions += low.size() + fall_only.size();
  }
  // A new peak, or a fall back to 0, gathers many states into one cell: a
  // mass's path goes through at most as many roundings as there were
  // updates in all, which the bound's three a bet, once for each update,
  // cover.
  result.rounding = planning::RoundingBound(result.work, sums.additions);
  result.dropped = sums.dropped;
  result.lower = planning::OutwardPercent(std::max<Extended>(0, sums.reached - result.rounding), -1);
  result.upper = std::min(
      fall_bound,
      planning::OutwardPercent(std::min<Extended>(1, sums.reached + sums.dropped + left + result.rounding), +1));
  return result;
}

namespace {

// k units in 万円, rounded once from the whole number of 円.
Extended ManYen(const HistoryLattice& lattice, std::int64_t units) {
  return x87::Div(static_cast<Extended>(units) * static_cast<Extended>(lattice.unit_yen), kYenPerManYen);
}

// The bracket of P(largest drawdown ≥ k units), for the search of one
// percentile's level, with the work left. A depth whose bound of a fall is
// below the level is not followed: the bound is its bracket.
class DepthChances {
 public:
  DepthChances(const HistoryLattice& lattice, const RuinExponent& exponent, std::uint64_t horizon,
               std::uint64_t work, Extended level, const numeric::StopSignal* stop)
      : lattice_(lattice), exponent_(exponent), horizon_(horizon), left_(work), level_(level), stop_(stop) {}

  RuinBounds operator()(std::int64_t units) {
    if (units <= 0) return {100, 100};
    const Extended bound = FallChanceBound(exponent_, horizon_, ManYen(lattice_, units));
    if (bound < level_) return {0, bound};
    const planning::ExactResult r =
        HistoryDrawdownWithin(lattice_, exponent_, units * lattice_.unit_yen, horizon_, left_, stop_);
    used_ += r.work;
    left_ -= std::min(left_, r.work);
    ran_out_ = ran_out_ || r.bets < horizon_;
    return {r.lower, r.upper};
  }
  std::uint64_t used() const { return used_; }
  bool ran_out() const { return ran_out_; }

 private:
  const HistoryLattice& lattice_;
  const RuinExponent& exponent_;
  std::uint64_t horizon_, left_, used_ = 0;
  Extended level_;
  const numeric::StopSignal* stop_;
  bool ran_out_ = false;
};

// The largest k in [0, top] at which `holds`, which holds at 0 and stops
// holding as k rises: steps doubling outward from the guess to a bracket,
// since a deep drawdown costs the most to follow and the guess is close,
// then halving it.
template <typename Holds>
std::int64_t LargestHolding(std::int64_t guess, std::int64_t top, Holds holds) {
  guess = std::clamp<std::int64_t>(guess, 0, top);
  std::int64_t low = 0, high = top + 1;  // holds at low, fails at high
  if (guess == 0 || holds(guess)) {
    low = guess;
    for (std::int64_t step = 1; low + step <= top; step *= 2) {
      if (!holds(low + step)) {
        high = low + step;
        break;
      }
      low += step;
    }
  } else {
    high = guess;
    for (std::int64_t step = 1; high - step > 0; step *= 2) {
      if (holds(high - step)) {
        low = high - step;
        break;
      }
      high -= step;
    }
  }
  while (high - low > 1) {
    const std::int64_t mid = low + (high - low) / 2;
    if (holds(mid)) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return low;
}

// The percentiles of one distribution stand in order, the 5th at most the
// median and the median at most the 95th: each one's proven bracket bounds
// the others too. Where a search ran out of work and could only say "up to
// the highest peak", this keeps it below the percentile above it.
void OrderPercentiles(std::array<planning::QuantileBracket, 3>& rising) {
  for (std::size_t i = 1; i < rising.size(); ++i) {
    rising[i].lower = std::max(rising[i].lower, rising[i - 1].lower);
  }
  for (std::size_t i = rising.size() - 1; i > 0; --i) {
    rising[i - 1].upper = std::min(rising[i - 1].upper, rising[i].upper);
  }
}

}  // namespace

HistoryLargestDrawdown HistoryLargestDrawdownWithin(const HistoryLattice& lattice, const RuinExponent& exponent,
                                                    std::uint64_t horizon, std::uint64_t work,
                                                    const std::array<Extended, 3>& guesses,
                                                    planning::Executor& executor) {
  // No drawdown exceeds the highest peak, C + H·(largest win).
  const std::int64_t rise = std::max<std::int64_t>(0, lattice.steps.back());
  const Extended peak_units = static_cast<Extended>(lattice.depth) + static_cast<Extended>(horizon) * static_cast<Extended>(rise);
  const auto top = static_cast<std::int64_t>(std::min<Extended>(peak_units, static_cast<Extended>(kMostLatticeSpan)));
  const Extended g = static_cast<Extended>(lattice.unit_yen) / kYenPerManYen;
  const bool on_grid = lattice.capital_yen % lattice.unit_yen == 0;
  const auto quantile = [&](Extended level, Extended guess, std::uint64_t& used, bool& ran_out) {
    // Each quantile may spend the work, as the page's do.
    DepthChances chances(lattice, exponent, horizon, work, level, executor.Stop());
    const auto guessed = static_cast<std::int64_t>(std::min<Extended>(std::floor(guess / g), static_cast<Extended>(top)));
    const std::int64_t sure = LargestHolding(guessed, top, [&](std::int64_t k) { return chances(k).Lower >= level; });
    // Where Lower and Upper lie close, the next depth settles it.
    const auto may_hold = [&](std::int64_t k) { return k <= sure || chances(k).Upper >= level; };
    const std::int64_t may = sure < top && may_hold(sure + 1) ? LargestHolding(sure + 1, top, may_hold) : sure;
    used = chances.used();
    ran_out = chances.ran_out();
    // At the top of the search no more is known than the highest peak.
    const Extended upper = may == top ? peak_units * g : ManYen(lattice, may + (on_grid ? 0 : 1));
    return planning::QuantileBracket{ManYen(lattice, sure), upper};
  };
  // The three percentiles search on their own threads.
  constexpr std::array<Extended, 3> kLevels{95, 50, 5};
  std::array<planning::QuantileBracket, 3> found{};
  std::array<std::uint64_t, 3> used{};
  std::array<bool, 3> ran_out{};
  executor.ForEach(3, [&](std::size_t i) {
    FloatingPointModeGuard mode;
    bool out = false;
    found[i] = quantile(kLevels[i], guesses[i], used[i], out);
    ran_out[i] = out;
  });
  OrderPercentiles(found);
  return {found[0], found[1], found[2], used[0] + used[1] + used[2], ran_out[0] || ran_out[1] || ran_out[2]};
}

}  // namespace tovek::history
