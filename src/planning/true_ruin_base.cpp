// SPDX-License-Identifier: MIT
#include "planning/true_ruin_base.h"

#include <algorithm>
#include <cmath>

#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"

namespace tovek::planning {
namespace {

constexpr Extended kUnit = 0x1p-64L;

// f and its rounding: powl is good to an ulp or two, each of the other
// four operations to half an ulp of its result.
struct Value {
  Extended f;
  Extended error;
};

Value PolynomialAt(const RuinWalk& w, Extended x) {
  const Extended power = w.p * std::pow(x, w.r + 1);
  return {power - x + (1 - w.p), 16 * kUnit * (power + x + 1)};
}

Extended NewtonRoot(const RuinWalk& w, Extended x) {
  for (int i = 0; i < 100; ++i) {
    const Extended f = w.p * std::pow(x, w.r + 1) - x + (1 - w.p);
    const Extended slope = w.p * (w.r + 1) * std::pow(x, w.r) - 1;
    if (!(slope < 0)) break;  // past the minimum of f: keep the last point
    const Extended next = x - f / slope;
    if (!(next > 0 && next < 1) || next == x) break;
    x = next;
  }
  return x;
}

}  // namespace

RuinBaseBracket TrueRuinBase(const RuinWalk& walk) {
  FloatingPointModeGuard mode;
  const Extended page = RuinBase(walk.p, walk.r);
  if (!(page < 1)) return {0, 1};
  const Extended x = NewtonRoot(walk, page);
  // Widen around Newton's point until both signs are proven.
  for (Extended gap = 8 * kUnit * x; gap < 1; gap *= 4) {
    const Extended lower = x - gap, upper = x + gap;
    if (!(lower > 0 && upper < 1)) break;
    const Value at_lower = PolynomialAt(walk, lower), at_upper = PolynomialAt(walk, upper);
    if (at_lower.f > at_lower.error && at_upper.f < -at_upper.error) return {lower, upper};
  }
  return {0, 1};
}

RuinBounds TrueRuinEver(const RuinWalk& walk) {
  const RuinBaseBracket x = TrueRuinBase(walk);
  FloatingPointModeGuard mode;
  // powl is within one ulp (glibc's bound for x86-64), the product by 100
  // and the one by the factor within half an ulp each: 4 units outward.
  const Extended lower = 100 * std::pow(x.lower, walk.n + 1) * (1 - 4 * kUnit);
  const Extended upper = std::min<Extended>(100, 100 * std::pow(x.upper, walk.n) * (1 + 4 * kUnit));
  return {std::max<Extended>(0, lower), upper};
}

}  // namespace tovek::planning
