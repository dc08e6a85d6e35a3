// SPDX-License-Identifier: MIT
#include "history/history_lattice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <boost/math/tools/minima.hpp>

#include "planning/exact_bounds.h"
#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::history {
namespace {

using planning::kNegligibleMass;

// Set aside from exp(−θ⁻·S) < 10^-30 on: S ≥ 69.08/θ⁻ 万円.
constexpr Extended kSetAsideExponent = 69.1L;

// A bet by which the live band is sure to be empty, or infinity. The live
// states lie at most `top` units above the start, below the height at which
// they are set aside. For any λ > 0 the mass of the walk at or below `top`
// after t bets is at most exp(λ·top)·ρ^t, ρ = E[exp(−λ·X)] (Chernoff), and
// the band is empty once that is below 10^-30, each state then being
// negligible. ρ is least between 0 and θ, where it is 1 at both ends:
// Brent's method finds it. An estimate of the work only: the program counts
// its own and stops when the work runs out.
Extended BetsUntilTheBandEmpties(const HistoryLattice& lattice, Extended theta_per_unit, Extended top) {
  const auto trades = static_cast<Extended>(lattice.trades);
  const auto rho = [&](Extended lambda) {
    Extended sum = 0;
    for (std::size_t k = 0; k < lattice.steps.size(); ++k) {
      sum += static_cast<Extended>(lattice.counts[k]) * std::exp(-lambda * static_cast<Extended>(lattice.steps[k]));
    }
    return sum / trades;
  };
  const auto [lambda, least] = boost::math::tools::brent_find_minima(rho, Extended{0}, theta_per_unit, 32);
  if (!(least < 1) || !(lambda > 0)) return std::numeric_limits<Extended>::infinity();
  // A capital so high that even its start is set aside (top below 0, and
  // exp(λ·top) itself negligible) still computes its first bet.
  return std::max<Extended>(1, std::ceil((kSetAsideExponent + lambda * top) / -std::log(least)) + 2);
}

}  // namespace

// A test of a figure, not a step of a calculation: the plain division
// rounds as the checked one does, and a flag that an earlier unchecked sum
// left set (a mean beyond the range) must not raise here.
std::optional<HistoryLattice> LatticeOfHistory(const GroupedResults& r, Extended capital) {
  TOVEK_ASSERT_CALCULATION_MODE();
  if (r.trades == 0) return std::nullopt;
  std::vector<std::int64_t> yen;
  std::int64_t unit = 0;
  for (const Extended value : r.values) {
    const std::optional<std::int64_t> whole = WholeYen(value);
    if (!whole) return std::nullopt;
    yen.push_back(*whole);
    unit = std::gcd(unit, *whole);
  }
  const std::optional<std::int64_t> capital_yen = WholeYen(capital);
  if (!capital_yen || *capital_yen <= 0 || unit == 0) return std::nullopt;
  HistoryLattice lattice{{}, r.counts, r.trades, unit, *capital_yen, (*capital_yen + unit - 1) / unit};
  for (const std::int64_t y : yen) {
    if (std::abs(y / unit) > kMostLatticeSpan) return std::nullopt;
    lattice.steps.push_back(y / unit);
  }
  if (lattice.depth > kMostLatticeSpan) return std::nullopt;
  return lattice;
}

Extended RuinWithinWork(const HistoryLattice& lattice, const RuinExponent& exponent, std::uint64_t horizon) {
  const auto span = static_cast<Extended>(lattice.steps.back() - lattice.steps.front());
  Extended h = static_cast<Extended>(horizon);
  Extended cap = std::numeric_limits<Extended>::infinity();
  if (exponent.kind == ExponentKind::Found && exponent.lower > 0) {
    const Extended unit = static_cast<Extended>(lattice.unit_yen) / kYenPerManYen;
    const Extended theta_per_unit = exponent.lower * unit;
    const Extended top = kSetAsideExponent / theta_per_unit - static_cast<Extended>(lattice.depth) + 1;
    cap = static_cast<Extended>(lattice.depth) + top + span;
    h = std::min(h, BetsUntilTheBandEmpties(lattice, theta_per_unit, top));
  }
  // Σ over t < H of min(1 + t·span, cap).
  const Extended widening = span > 0 ? std::min(h, std::ceil((cap - 1) / span)) : h;
  const Extended sum = widening + span * widening * (widening - 1) / 2 + (h - widening) * std::min(cap, 1 + span * h);
  // Each state once for every step, and the next band, wider by the span,
  // cleared and read once.
  return sum * static_cast<Extended>(lattice.steps.size() + 1) + h * span;
}

planning::ExactResult HistoryRuinWithin(const HistoryLattice& lattice, const RuinExponent& exponent,
                                        std::uint64_t horizon, std::uint64_t work,
                                        const numeric::StopSignal* stop) {
  TOVEK_ASSERT_CALCULATION_MODE();
  using namespace x87;
  // The masses lie in [0, 1] and none below 10^-30 is kept: their
  // products by the chances (at least 10^-7) and their sums can neither
  // overflow nor underflow, so the loops use plain extended arithmetic, its
  // rounding counted by the bound; the chances are divided once, checked.
  std::vector<Extended> chance;
  for (const std::uint64_t count : lattice.counts) {
    chance.push_back(Div(static_cast<Extended>(count), static_cast<Extended>(lattice.trades)));
  }
  const std::int64_t lowest_step = lattice.steps.front(), highest_step = lattice.steps.back();
  // The capital above ruin is at least (j + depth − 1)·g 円 at lattice
  // point j: a state whose bound exp(−θ⁻·S) is below the negligible is
  // set aside, with that bound counted in Upper.
  const bool may_set_aside = exponent.kind == ExponentKind::Found && exponent.lower > 0;
  const Extended unit = static_cast<Extended>(lattice.unit_yen) / kYenPerManYen;
  const auto safe_bound = [&](std::int64_t j) {
    return std::exp(-exponent.lower * static_cast<Extended>(j + lattice.depth - 1) * unit * (1 - 0x1p-60L));
  };
  // The live band: mass[i] at lattice point low + i, above ruin (> −depth).
  std::int64_t low = 0;
  std::vector<Extended> mass{1}, next;
  planning::ExactResult result{};
  Extended ruined = 0, set_aside = 0, dropped = 0;
  std::uint64_t additions = 0, computed = 0;
  numeric::StopPoll poll(stop);
  for (std::uint64_t bet = 0; bet < horizon; ++bet) {
    const std::int64_t next_low = std::max(low + lowest_step, 1 - lattice.depth);
    const std::int64_t next_high = low + static_cast<std::int64_t>(mass.size()) - 1 + highest_step;
    const auto next_size = static_cast<std::uint64_t>(std::max<std::int64_t>(0, next_high - next_low + 1));
    // The next band is cleared and read whole: its states count as work
    // too, and a band wider than kMostLatticeStates ends the program as the
    // work does, before it is held.
    const std::uint64_t updates = mass.size() * lattice.steps.size() + next_size;
    if (result.work + updates > work || next_size > kMostLatticeStates) break;
    result.work += updates;
    poll.After(updates);
    next.assign(next_size, 0);
    for (std::size_t i = 0; i < mass.size(); ++i) {
      if (mass[i] == 0) continue;
      const std::int64_t j = low + static_cast<std::int64_t>(i);
      for (std::size_t k = 0; k < lattice.steps.size(); ++k) {
        const Extended share = mass[i] * chance[k];
        const std::int64_t to = j + lattice.steps[k];
        if (to <= -lattice.depth) {
          ruined += share;
          ++additions;
        } else {
          Extended& cell = next[static_cast<std::size_t>(to - next_low)];
          cell += share;
        }
      }
    }
    // Trim the band: negligible mass at its ends is dropped (counted as
    // ruined in Upper), and states high enough are set aside as safe.
    std::size_t first = 0, last = next.size();
    while (first < last && next[first] < kNegligibleMass) {
      dropped += next[first++];
      ++additions;
    }
    while (last > first && next[last - 1] < kNegligibleMass) {
      dropped += next[--last];
      ++additions;
    }
    if (may_set_aside) {
      while (last > first && safe_bound(next_low + static_cast<std::int64_t>(last) - 1) < kNegligibleMass) {
        --last;
        set_aside += next[last] * safe_bound(next_low + static_cast<std::int64_t>(last));
        additions += 2;
      }
    }
    low = next_low + static_cast<std::int64_t>(first);
    mass.assign(next.begin() + static_cast<std::ptrdiff_t>(first), next.begin() + static_cast<std::ptrdiff_t>(last));
    result.widest = std::max<std::uint64_t>(result.widest, mass.size());
    computed = result.bets = bet + 1;
    if (mass.empty()) {
      result.bets = horizon;
      break;
    }
  }
  Extended alive = 0;
  if (result.bets < horizon) {
    for (const Extended m : mass) alive += m;
    additions += mass.size();
  }
  // Every bet each mass goes through the rounding of its chance, a
  // product, and a sum of at most as many terms as there are steps: the
  // bound's three roundings a bet, once for every step, cover them. Only
  // the bets computed round: an empty band decides any longer horizon, and
  // each bet computed costs a unit of work for every step, so the product
  // stays within the work.
  const Extended rounding = planning::RoundingBound(computed * lattice.steps.size(), additions);
  result.rounding = rounding;
  result.dropped = dropped;
  result.set_aside = set_aside;
  result.lower = planning::OutwardPercent(std::max<Extended>(0, ruined - rounding), -1);
  result.upper = planning::OutwardPercent(
      std::min<Extended>(1, ruined + dropped + set_aside + alive + rounding), +1);
  return result;
}

}  // namespace tovek::history
