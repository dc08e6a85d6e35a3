// SPDX-License-Identifier: MIT
#include "planning/largest_drawdown.h"

#include <algorithm>
#include <cmath>

#include "ruin/floating_point_mode.h"

namespace tovek::planning {
namespace {

enum class Side { Above, Below, Unknown };

// Bisects for the largest point whose chance of a drawdown at least that
// deep is surely at or above the level. A point is a whole number of units
// on a lattice, else a depth on the walk's scale.
class QuantileSearch {
 public:
  QuantileSearch(const DrawdownWalk& walk, const DrawdownSettings& settings, Extended level)
      : walk_(walk),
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
  }

  QuantileBracket Find() {
    Extended lo = 0, hi = 0;
    Extended point = units_ ? 1 : walk_.step;
    Side side = Side::Above;
    while (true) {  // doubling, to the first point not surely above
      if (point >= beyond_) {
        hi = beyond_;
        side = Side::Below;
        break;
      }
      side = Decide(point);
      if (side != Side::Above) break;
      lo = point;
      point *= 2;
    }
    if (side == Side::Below) hi = std::min(point, beyond_);
    if (side == Side::Unknown) {
      const Extended unknown = point;
      lo = LargestAbove(lo, unknown);
      hi = SmallestBelow(unknown, beyond_);
    } else {
      Bisect(lo, hi);
    }
    return Shown(lo, hi);
  }

 private:
  Side Decide(Extended point) {
    const DrawdownDepth depth =
        units_ ? DepthOfUnits(walk_, static_cast<std::uint64_t>(point)) : DepthAsked(walk_, point);
    const DrawdownResult r = DrawdownWithin(walk_, depth, {settings_.horizon, left_}, level_);
    left_ -= std::min(left_, r.work);
    work += r.work;
    if (left_ == 0) return Side::Unknown;
    if (r.lower >= level_) return Side::Above;
    if (r.upper < level_) return Side::Below;
    return Side::Unknown;
  }

  bool Close(Extended lo, Extended hi) const {
    if (units_) return hi - lo <= 1;
    return hi - lo <= 1e-4L * hi || ++steps_ > 64;
  }
  Extended Middle(Extended lo, Extended hi) const {
    return units_ ? std::floor((lo + hi) / 2) : (lo + hi) / 2;
  }

  // Above at lo, Below at hi.
  void Bisect(Extended& lo, Extended& hi) {
    while (!Close(lo, hi)) {
      const Extended mid = Middle(lo, hi);
      const Side side = Decide(mid);
      if (side == Side::Above) {
        lo = mid;
      } else if (side == Side::Below) {
        hi = mid;
      } else {
        const Extended a = LargestAbove(lo, mid), b = SmallestBelow(mid, hi);
        lo = a;
        hi = b;
        return;
      }
    }
  }
  // Above at lo, not at hi.
  Extended LargestAbove(Extended lo, Extended hi) {
    while (!Close(lo, hi) && left_ > 0) {
      const Extended mid = Middle(lo, hi);
      (Decide(mid) == Side::Above ? lo : hi) = mid;
    }
    return lo;
  }
  // Below at hi, not at lo.
  Extended SmallestBelow(Extended lo, Extended hi) {
    while (!Close(lo, hi) && left_ > 0) {
      const Extended mid = Middle(lo, hi);
      (Decide(mid) == Side::Below ? hi : lo) = mid;
    }
    return hi;
  }

  // The quantile lies in [lo, hi); on a lattice it is a whole unit.
  QuantileBracket Shown(Extended lo, Extended hi) const {
    const auto at = [&](Extended point) {
      if (units_) point = DepthOfUnits(walk_, static_cast<std::uint64_t>(point)).depth;
      return DrawdownOfDepth(walk_, point);
    };
    return {at(lo), at(units_ ? std::max<Extended>(lo, hi - 1) : hi)};
  }

 public:
  std::uint64_t work = 0;

 private:
  const DrawdownWalk& walk_;
  DrawdownSettings settings_;
  Extended level_;
  std::uint64_t left_;
  // Every drawdown is a whole number of units: search over them.
  bool units_;
  Extended beyond_;
  mutable int steps_ = 0;
};

}  // namespace

LargestDrawdown LargestDrawdownWithin(const DrawdownWalk& walk, const DrawdownSettings& settings) {
  FloatingPointModeGuard mode;
  LargestDrawdown result{};
  QuantileSearch median(walk, settings, 50);
  result.median = median.Find();
  QuantileSearch p95(walk, settings, 5);
  result.p95 = p95.Find();
  result.work = median.work + p95.work;
  return result;
}

}  // namespace tovek::planning
