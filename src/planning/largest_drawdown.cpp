// SPDX-License-Identifier: MIT
#include "planning/largest_drawdown.h"

#include <algorithm>
#include <cmath>

#include "planning/fall_bound.h"
#include "ruin/floating_point_mode.h"

namespace tovek::planning {
namespace {

enum class Side { Above, Below, Unknown };

// The most depths one quantile tries: doubling and two bisections of
// 64-bit units need fewer.
constexpr int kMostTries = 200;

// Bisects for the largest point whose chance of a drawdown at least that
// deep is surely at or above the level. A point is a whole number of units
// on a lattice, else a depth on the walk's scale.
class QuantileSearch {
 public:
  QuantileSearch(const DrawdownWalk& walk, const DrawdownSettings& settings, Extended level)
      : walk_(walk),
        fall_(walk),
        settings_(settings),
        level_(level),
        left_(settings.work),
        units_(walk.lattice && walk.lattice->ruin_on_units) {
    // No fall within the horizon exceeds a loss every bet.
    beyond_ = units_ ? static_cast<Extended>(settings.horizon) * static_cast<Extended>(walk.lattice->v) + 1
                           : static_cast<Extended>(settings.horizon) * walk.step * (1 + 0x1p-40L);
    // Whole units stay whole numbers of 64 bits; no horizon the work allows
    // comes near.
    if (units_) beyond_ = std::min(beyond_, 0x1p62L);
    below_ = beyond_;
  }

  // Doubles to the first point not surely above, narrows to the largest
  // point surely above, then, if the one beside it stayed open, to the
  // smallest surely below.
  QuantileBracket Find() {
    Extended above = 0, not_above = units_ ? 1 : walk_.step;
    while (not_above < beyond_ && Decide(not_above) == Side::Above) {
      above = not_above;
      not_above *= 2;
    }
    not_above = std::min(not_above, beyond_);
    Narrow(above, not_above, Side::Above);
    Extended not_below = not_above, below = below_;
    if (not_below < below) Narrow(not_below, below, Side::Below);
    return Shown(above, below);
  }

 private:
  Side Decide(Extended point) {
    ++tries_;
    const DrawdownDepth depth =
        units_ ? DepthOfUnits(walk_, static_cast<std::uint64_t>(point)) : DepthAsked(walk_, point);
    // A depth that the bound of a fall already puts below costs no work.
    if (fall_.ChanceWithin(settings_.horizon, depth.depth) < level_) {
      below_ = std::min(below_, point);
      return Side::Below;
    }
    if (left_ == 0) {
      ran_out = true;
      return Side::Unknown;
    }
    const DrawdownResult r = DrawdownWithin(walk_, depth, {settings_.horizon, left_, settings_.stop}, level_);
    left_ -= std::min(left_, r.work);
    work += r.work;
    if (left_ == 0) {
      ran_out = true;
      return Side::Unknown;
    }
    if (r.lower >= level_) return Side::Above;
    if (r.upper < level_) {
      below_ = std::min(below_, point);
      return Side::Below;
    }
    return Side::Unknown;
  }

  // Bisects until `inside`, on the side asked about, and `outside`, off
  // it, lie next to each other: one unit apart, or within 10^-4. Once the
  // work is spent only the bound of a fall decides, at no cost, and the
  // rest stays open.
  void Narrow(Extended& low, Extended& high, Side side) {
    Extended& inside = side == Side::Above ? low : high;
    Extended& outside = side == Side::Above ? high : low;
    while (tries_ < kMostTries) {
      if (units_ ? high - low <= 1 : high - low <= 1e-4L * high) break;
      const Extended middle = units_ ? std::floor((low + high) / 2) : (low + high) / 2;
      (Decide(middle) == side ? inside : outside) = middle;
    }
  }

  // The quantile lies in [lo, hi); on a lattice it is a whole unit.
  QuantileBracket Shown(Extended lo, Extended hi) const {
    const auto at = [&](Extended point) {
      if (units_) point = DepthOfUnits(walk_, static_cast<std::uint64_t>(point)).depth;
      return DrawdownOfDepth(walk_, point);
    };
    if (!units_ && walk_.lattice) {
      if (const std::optional<Extended> only = OnlyValueTaken(lo, hi)) return {at(*only), at(*only)};
    }
    return {at(lo), at(units_ ? std::max<Extended>(lo, hi - 1) : hi)};
  }

  // A quantile is a value the largest drawdown takes. On a lattice whose
  // ruin lies between units those are whole units, and at ruin the
  // heights depth + whole units: where only one of them lies in [lo, hi),
  // widened by its rounding, the quantile is that one.
  std::optional<Extended> OnlyValueTaken(Extended lo, Extended hi) const {
    const Extended unit = walk_.step / static_cast<Extended>(walk_.lattice->v);
    const Extended slack = 0x1p-50L * hi;
    std::optional<Extended> only;
    int found = 0;
    const auto look = [&](Extended offset) {
      const Extended first = std::ceil((lo - slack - offset) / unit);
      for (Extended k = std::max<Extended>(0, first); found < 2; ++k) {
        const Extended value = offset + k * unit;
        if (value > hi + slack) break;
        if (value >= lo - slack) {
          only = value;
          ++found;
        }
      }
    };
    look(0);
    look(walk_.depth);
    if (found != 1) return std::nullopt;
    return only;
  }

 public:
  std::uint64_t work = 0;
  bool ran_out = false;

 private:
  const DrawdownWalk& walk_;
  FallBound fall_;
  DrawdownSettings settings_;
  Extended level_;
  std::uint64_t left_;
  // Every drawdown is a whole number of units: search over them.
  bool units_;
  Extended beyond_;
  Extended below_;  // the smallest point found surely below, or beyond_
  int tries_ = 0;
};

}  // namespace

LargestDrawdown LargestDrawdownWithin(const DrawdownWalk& walk, const DrawdownSettings& settings) {
  FloatingPointModeGuard mode;
  LargestDrawdown result{};
  // Ruined before any bet: no path falls at all.
  if (walk.ruin.Ruined(0, 0)) return result;
  QuantileSearch median(walk, settings, 50);
  result.median = median.Find();
  QuantileSearch p95(walk, settings, 5);
  result.p95 = p95.Find();
  result.work = median.work + p95.work;
  result.work_ran_out = median.ran_out || p95.ran_out;
  return result;
}

}  // namespace tovek::planning
