// SPDX-License-Identifier: MIT
#include "planning/ruin_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "planning/exact_integer.h"

namespace tovek::planning {
namespace {

using cpp_int = ExactInteger;

// value = significand · 2^exponent, the significand a whole number of 64
// bits: every finite extended real is one exactly.
struct Binary {
  std::uint64_t significand;
  int exponent;
};

Binary Decompose(Extended value) {
  int exponent = 0;
  const Extended fraction = std::frexp(value, &exponent);  // in [1/2, 1)
  return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
}

int ExponentOf(Extended value) {
  int exponent = 0;
  std::frexp(value, &exponent);
  return exponent;
}

}  // namespace

RuinLine::RuinLine(Extended step, Extended rise, Extended depth, Extended offset)
    : step_(step), rise_(rise), depth_(depth), offset_(offset) {
  const int top = std::max({ExponentOf(step), ExponentOf(rise), ExponentOf(depth), ExponentOf(offset)});
  scaled_step_ = std::ldexp(step, -top);
  scaled_rise_ = std::ldexp(rise, -top);
  scaled_depth_ = std::ldexp(depth, -top);
  scaled_offset_ = std::ldexp(offset, -top);
}

RuinLine RuinLine::OfFixedAmount(const FixedAmountEntries& e) {
  return {e.loss_amount, e.win_amount, e.capital};
}

RuinLine RuinLine::OfWalk(const RuinWalk& walk) { return {1, walk.r, walk.n}; }

bool RuinLine::Ruined(std::uint64_t wins, std::uint64_t losses) const {
  // Each of the four terms is at most 2^64 and carries a relative error of
  // at most 2^-64; the three operations on them add at most as much again.
  // A term scaled below the subnormal range loses at most its smallest
  // subnormal. So a difference beyond the bound has the exact sign.
  const Extended fall = static_cast<Extended>(losses) * scaled_step_ + scaled_offset_;
  const Extended rise = static_cast<Extended>(wins) * scaled_rise_;
  const Extended difference = fall - (rise + scaled_depth_);
  const Extended bound =
      (fall + rise + scaled_depth_) * 0x1p-60L + 8 * std::numeric_limits<Extended>::denorm_min();
  if (difference > bound) return true;
  if (difference < -bound) return false;
  return RuinedExactly(wins, losses);
}

bool RuinLine::RuinedExactly(std::uint64_t wins, std::uint64_t losses) const {
  const Binary step = Decompose(step_), rise = Decompose(rise_), depth = Decompose(depth_),
               offset = Decompose(offset_);
  const int least = std::min({step.exponent, rise.exponent, depth.exponent, offset.exponent});
  const auto term = [least](std::uint64_t count, const Binary& b) {
    cpp_int value = count;
    value *= b.significand;
    value <<= static_cast<unsigned>(b.exponent - least);
    return value;
  };
  return term(losses, step) + term(1, offset) >= term(wins, rise) + term(1, depth);
}

}  // namespace tovek::planning
