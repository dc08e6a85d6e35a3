// SPDX-License-Identifier: MIT
#include "planning/hitting_time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "planning/exact_bounds.h"
#include "planning/true_ruin_base.h"
#include "ruin/floating_point_mode.h"

namespace tovek::planning {
namespace {

// A positive number as fraction · 2^exponent, the fraction kept in
// [1/2, 1) so that no product of the terms leaves the extended range:
// renormalizing is exact. Starts at 1.
struct Scaled {
  Extended fraction = 0.5L;
  long long exponent = 1;

  void Times(Extended factor) {
    int shift = 0;
    fraction = std::frexp(fraction * factor, &shift);
    exponent += shift;
  }
  void Times(const Scaled& other) {
    Times(other.fraction);
    exponent += other.exponent;
  }
  // The value, or 0 below the extended range (counted apart).
  Extended Value() const { return exponent < -16000 ? 0 : std::ldexp(fraction, static_cast<int>(exponent)); }
};

// x^count by squaring, and the bound on its error in units of the
// roundoff, to first order: a square doubles the error of its base and
// rounds once, a product adds the errors of its two sides and rounds once.
Scaled PowerOf(Extended x, std::uint64_t count, Extended& roundings) {
  Scaled result, square;
  square.Times(x);
  Extended square_error = 0;
  roundings = 0;
  for (std::uint64_t left = count; left > 0; left >>= 1) {
    if (left & 1) {
      result.Times(square);
      roundings += square_error + 1;
    }
    if (left > 1) {
      const Scaled base = square;
      square.Times(base);
      square_error = 2 * square_error + 1;
    }
  }
  return result;
}

// Where the walk drifts, a bet after which ruin, if still to come, has a
// chance below 10^-30 whatever the horizon, and the bound on that chance
// then: Chernoff's bound at the best exponent s = ln(p·k/q)/(k + 1). With
// an edge (s > 0) the mass still to be ruined after t bets is at most
// Σ over later bets of P(S ≤ −N) ≤ e^(−s·N)·φ^(t+1)/(1 − φ),
// φ = p·e^(−s·k) + q·e^s; without one (s < 0) it is at most
// P(S_t > −N) ≤ e^(−s·(N − 1))·ψ^t, ψ = p·e^(−s·k) + q·e^s again. φ is
// raised by 2^-40 against the roundings of exp and log, far more than
// they make.
struct Tail {
  std::uint64_t after;  // bets
  Extended bound;       // as a fraction
};

std::optional<Tail> TailOf(Extended p, Extended q, std::uint64_t k, std::uint64_t n) {
  const auto kk = static_cast<Extended>(k), nn = static_cast<Extended>(n);
  const Extended s = std::log(p * kk / q) / (kk + 1);
  if (!(std::fabs(s) > 1e-12L)) return std::nullopt;
  const Extended phi = (p * std::exp(-s * kk) + q * std::exp(s)) * (1 + 0x1p-40L);
  if (!(phi < 1)) return std::nullopt;
  const Extended ln_phi = std::log(phi) * (1 - 0x1p-40L);  // negative, nearer 0
  const Extended start = s > 0 ? -s * nn + ln_phi - std::log1p(-phi) : -s * (nn - 1);
  // start + t·ln φ ≤ ln 10^-30.
  const Extended target = std::log(kNegligibleMass);
  const Extended bets = std::ceil((target - start) / ln_phi);
  if (!(bets < 0x1p62L)) return std::nullopt;
  const auto after = static_cast<std::uint64_t>(std::max<Extended>(bets, 0));
  // Far below the extended range the bound is its least normal number.
  return Tail{after, std::exp(start + static_cast<Extended>(after) * ln_phi) * (1 + 0x1p-40L) + 0x1p-16000L};
}

}  // namespace

std::optional<ExactResult> RuinWithinByHittingTime(const RuinWalk& walk, const RuinLine& line,
                                                   const ExactSettings& settings, std::vector<CurvePoint>* curve) {
  const std::optional<std::uint64_t> whole = line.WholeRise();
  if (!whole || *whole > settings.horizon) return std::nullopt;
  const std::optional<std::uint64_t> losses_to_ruin = line.LossesToRuin(settings.horizon + 1);
  if (!losses_to_ruin || *losses_to_ruin == 0) return std::nullopt;
  FloatingPointModeGuard mode;
  const std::uint64_t k = *whole, n = *losses_to_ruin, horizon = settings.horizon;
  const Extended p = walk.p, q = 1 - p;  // q: one rounding
  // p·q^k, shared by every step; its roundings: q's k times over, the
  // power's, the product's.
  Extended power_roundings = 0;
  Scaled pqk = PowerOf(q, k, power_roundings);
  pqk.Times(p);
  const Extended pqk_roundings = static_cast<Extended>(k) + power_roundings + 1;
  // The first term, ruin at bet N by N losses: q^N.
  Extended first_roundings = 0;
  Scaled term = n <= horizon ? PowerOf(q, n, first_roundings) : Scaled{};
  first_roundings += static_cast<Extended>(n);

  ExactResult result{};
  result.widest = 1;
  Extended sum = 0, below_range = 0, beyond = 0, roundings = first_roundings;
  std::uint64_t additions = 0;
  std::uint64_t t = n, a = 0;  // the bet of the term, and its wins
  std::uint64_t reached = 0;   // bets whose terms are all summed
  const auto bracket = [&](std::uint64_t bets) {
    // Each term within (1 + u)^roundings − 1 ≤ 2·roundings·u of its own,
    // relative; the sum is at most 1 plus that, and each addition rounds
    // once.
    const Extended relative = 2 * roundings * kUnitRoundoff;
    const Extended spread = sum * relative + RoundingBound(0, additions);
    return CurvePoint{bets, OutwardPercent(std::max<Extended>(0, sum - spread), -1),
                      OutwardPercent(std::min<Extended>(1, sum + spread + below_range + beyond), +1)};
  };
  const auto reach = [&](std::uint64_t bets) {
    if (curve != nullptr) {
      for (std::uint64_t b = reached + 1; b <= bets && curve->size() < kMostCurvePoints; ++b) {
        curve->push_back(bracket(b));
      }
    }
    reached = bets;
  };
  bool ran_out = false;
  // Past the tail's bet what is left is counted at its bound, and the walk
  // is decided for any longer horizon.
  const std::optional<Tail> tail = TailOf(p, q, k, n);
  const std::uint64_t last = tail && tail->after < horizon ? tail->after : horizon;
  numeric::StopPoll poll(settings.stop);
  if (n <= last) {
    for (;;) {
      reach(t - 1);
      const Extended value = term.Value();
      if (value == 0) {
        below_range += 0x1p-16000L;
      } else {
        sum += value;
      }
      ++additions;
      reach(t);
      if (last - t < k + 1) break;
      if (result.work + 2 * k + 3 > settings.work) {
        ran_out = true;
        break;
      }
      result.work += 2 * k + 3;
      poll.After(2 * k + 3);
      // C(t + k + 1, a + 1)·(N/(t + k + 1)) against C(t, a)·(N/t):
      // t·Π (t + i)/(t − a + i) over i ≤ k, over a + 1.
      const std::uint64_t b = t - a;
      for (std::uint64_t i = 1; i <= k; ++i) {
        term.Times(static_cast<Extended>(t + i) / static_cast<Extended>(b + i));
      }
      term.Times(static_cast<Extended>(t) / static_cast<Extended>(a + 1));
      term.Times(pqk.fraction);
      term.exponent += pqk.exponent;
      roundings += 2 * static_cast<Extended>(k) + 3 + pqk_roundings;
      t += k + 1;
      ++a;
    }
  }
  if (!ran_out && last < horizon) {
    beyond = tail->bound;
    result.set_aside = beyond;
    reach(last);
    // The curve stands still after, as the dynamic program's does once its
    // band is empty.
  }
  if (!ran_out) reach(horizon);
  result.bets = ran_out ? reached : horizon;
  const CurvePoint end = bracket(result.bets);
  result.lower = end.lower;
  result.upper = end.upper;
  result.rounding = 2 * roundings * kUnitRoundoff * sum + RoundingBound(0, additions);
  result.dropped = below_range;
  if (ran_out) {
    // Ruin after the bets computed is ruin ever at most.
    result.upper = std::max(result.upper, std::min<Extended>(100, TrueRuinEver(walk).Upper));
  }
  return result;
}

}  // namespace tovek::planning
