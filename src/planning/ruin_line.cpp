// SPDX-License-Identifier: MIT
#include "planning/ruin_line.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ruin/errors.h"

namespace tovek::planning {
namespace {

// The most bits of a power product the comparison of logarithms builds,
// 8 MiB a side: beyond, it is refused rather than left to run on.
constexpr long long kMostProductBits = 1LL << 26;

int ExponentOf(Extended value) {
  int exponent = 0;
  std::frexp(value, &exponent);
  return exponent;
}

// Adds `value` to pairwise coprime `factors`, splitting them by common
// divisors, so that every number added is a product of powers of them.
void AddFactor(std::vector<ExactInteger>& factors, ExactInteger value) {
  if (value <= 1) return;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    if (factors[i] == value) return;
    ExactInteger common = gcd(factors[i], value);
    if (common > 1) {
      ExactInteger other = factors[i] / common;
      factors.erase(factors.begin() + static_cast<std::ptrdiff_t>(i));
      ExactInteger rest = value / common;
      AddFactor(factors, std::move(common));
      AddFactor(factors, std::move(other));
      AddFactor(factors, std::move(rest));
      return;
    }
  }
  factors.push_back(std::move(value));
}

long long Multiplicity(ExactInteger value, const ExactInteger& factor) {
  long long count = 0;
  while (value % factor == 0) {
    value /= factor;
    ++count;
  }
  return count;
}

}  // namespace

RuinLine::RuinLine(const LineTerm& step, const LineTerm& rise, const LineTerm& depth, const LineTerm& offset)
    : step_(step.value()), rise_(rise.value()), depth_(depth.value()), offset_(offset.value()) {
  const int top = std::max({ExponentOf(step_), ExponentOf(rise_), ExponentOf(depth_), ExponentOf(offset_)});
  scaled_step_ = std::ldexp(step_, -top);
  scaled_rise_ = std::ldexp(rise_, -top);
  scaled_depth_ = std::ldexp(depth_, -top);
  scaled_offset_ = std::ldexp(offset_, -top);
  const LineTerm* terms[] = {&step, &rise, &depth, &offset};
  logarithms_ = std::any_of(std::begin(terms), std::end(terms), [](const LineTerm* t) { return t->logarithm(); });
  if (!logarithms_) {
    ExactInteger unit = 1;
    for (const LineTerm* t : terms) unit = lcm(unit, t->exact().denominator);
    ExactInteger* wholes[] = {&whole_step_, &whole_rise_, &whole_depth_, &whole_offset_};
    for (int k = 0; k < 4; ++k) *wholes[k] = terms[k]->exact().numerator * (unit / terms[k]->exact().denominator);
    return;
  }
  // A term that is not a logarithm is 0 = ln 1.
  for (const LineTerm* t : terms) {
    if (t->logarithm()) {
      AddFactor(factors_, t->exact().numerator);
      AddFactor(factors_, t->exact().denominator);
    }
  }
  for (int k = 0; k < 4; ++k) {
    for (const ExactInteger& factor : factors_) {
      const Rational& x = terms[k]->exact();
      exponents_[k].push_back(terms[k]->logarithm()
                                  ? Multiplicity(x.numerator, factor) - Multiplicity(x.denominator, factor)
                                  : 0);
    }
  }
}

RuinLine RuinLine::OfFixedAmount(const FixedAmountEntries& e) {
  return {e.loss_amount, e.win_amount, e.capital};
}

RuinLine RuinLine::OfWalk(const RuinWalk& walk) { return {1, walk.r, walk.n}; }

Extended RuinLine::Rise() const { return rise_ / step_; }
Extended RuinLine::Depth() const { return (depth_ - offset_) / step_; }

std::optional<std::uint64_t> RuinLine::WholeRise() const {
  const auto whole = [](const ExactInteger& k) -> std::optional<std::uint64_t> {
    if (k < 1 || k > std::numeric_limits<std::uint64_t>::max()) return std::nullopt;
    return static_cast<std::uint64_t>(k);
  };
  if (!logarithms_) {
    if (whole_step_ <= 0 || whole_rise_ % whole_step_ != 0) return std::nullopt;
    return whole(whole_rise_ / whole_step_);
  }
  // The rise's exponents k times the step's, over every factor.
  const std::vector<long long>& step = exponents_[0];
  const std::vector<long long>& rise = exponents_[1];
  const auto first = std::find_if(step.begin(), step.end(), [](long long e) { return e != 0; });
  if (first == step.end()) return std::nullopt;
  const long long at = *first, of_rise = rise[static_cast<std::size_t>(first - step.begin())];
  if (of_rise % at != 0) return std::nullopt;
  const long long k = of_rise / at;
  for (std::size_t f = 0; f < step.size(); ++f) {
    if (ExactInteger(step[f]) * k != rise[f]) return std::nullopt;
  }
  return whole(k);
}

std::optional<std::uint64_t> RuinLine::LossesToRuin(std::uint64_t most) const {
  if (!(step_ > 0)) return std::nullopt;
  const Extended near = std::ceil(Depth());
  if (!(near < static_cast<Extended>(most))) return std::nullopt;
  std::uint64_t losses = near > 0 ? static_cast<std::uint64_t>(near) : 0;
  while (losses > 0 && Ruined(0, losses - 1)) --losses;
  while (!Ruined(0, losses)) {
    if (++losses > most) return std::nullopt;
  }
  return losses;
}

bool RuinLine::Ruined(std::uint64_t wins, std::uint64_t losses) const {
  // Each term lies within 2^-58 of its exact value, relative, and each of
  // the products and sums adds one rounding of 2^-64: a difference beyond
  // 2^-56 of the sum of the magnitudes has the exact sign. A term scaled
  // into the subnormal range loses at most its smallest subnormal, once for
  // each bet it is multiplied by.
  const Extended lost = static_cast<Extended>(losses) * scaled_step_;
  const Extended won = static_cast<Extended>(wins) * scaled_rise_;
  const Extended difference = (lost + scaled_offset_) - (won + scaled_depth_);
  const Extended magnitude = std::fabs(lost) + std::fabs(scaled_offset_) + std::fabs(won) + std::fabs(scaled_depth_);
  const Extended bound = magnitude * 0x1p-56L + (static_cast<Extended>(wins) + static_cast<Extended>(losses) + 4) *
                                                    std::numeric_limits<Extended>::denorm_min();
  if (difference > bound) return true;
  if (difference < -bound) return false;
  return logarithms_ ? RuinedOnLogarithms(wins, losses) : RuinedExactly(wins, losses);
}

bool RuinLine::RuinedExactly(std::uint64_t wins, std::uint64_t losses) const {
  return whole_step_ * losses + whole_offset_ >= whole_rise_ * wins + whole_depth_;
}

bool RuinLine::RuinedOnLogarithms(std::uint64_t wins, std::uint64_t losses) const {
  // losses·ln s + ln o − wins·ln r − ln d = Σ E_k·ln f_k over the coprime
  // factors f_k: 0 exactly when every E_k is, for coprime factors are
  // multiplicatively independent.
  std::vector<ExactInteger> power(factors_.size());
  bool tie = true;
  for (std::size_t k = 0; k < factors_.size(); ++k) {
    power[k] = ExactInteger(exponents_[0][k]) * losses + exponents_[3][k] - ExactInteger(exponents_[1][k]) * wins -
               exponents_[2][k];
    tie = tie && power[k] == 0;
  }
  if (tie) return true;
  // Otherwise the two sides as whole numbers.
  ExactInteger above = 1, below = 1;
  long long bits = 0;
  for (std::size_t k = 0; k < factors_.size(); ++k) {
    const ExactInteger count = abs(power[k]);
    const auto factor_bits = static_cast<long long>(msb(factors_[k])) + 1;
    if (count > kMostProductBits || (bits += static_cast<long long>(count) * factor_bits) > kMostProductBits) {
      throw EMathError("The exact comparison of the capital with the threshold is too large");
    }
    const ExactInteger part = pow(factors_[k], static_cast<unsigned>(count));
    if (power[k] > 0) {
      above *= part;
    } else {
      below *= part;
    }
  }
  return above > below;
}

}  // namespace tovek::planning
