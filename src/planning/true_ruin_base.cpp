// SPDX-License-Identifier: MIT
#include "planning/true_ruin_base.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "planning/fine_float.h"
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

// The root again in 50 digits, where the extended real's bracket, raised
// to n, would be too coarse: near break-even 1 − x is small, the slope of
// f at the root is too, and the bracket of the extended real's signs is
// wide against 1/n.

// Far above the rounding of 50 digits (about 10^-50 an operation, a few
// ulps for exp and log): what each value below is trusted to, relatively.
const Fine kFineError("1e-44");

struct FineValue {
  Fine f;
  Fine error;
};

FineValue FinePolynomialAt(const RuinWalk& w, const Fine& x) {
  const Fine p(w.p), power = p * FineExp((Fine(w.r) + 1) * FineLog(x));
  return {power - x + (1 - p), kFineError * (power + x + 1)};
}

struct FineBracket {
  Fine lower, upper;
  bool proven;
};

FineBracket FineRoot(const RuinWalk& w, Extended start) {
  const Fine p(w.p), r(w.r);
  Fine x(start);
  for (int i = 0; i < 60; ++i) {
    const Fine f = FinePolynomialAt(w, x).f;
    const Fine slope = p * (r + 1) * FineExp(r * FineLog(x)) - 1;
    if (!(slope < 0)) break;
    const Fine next = x - f / slope;
    if (!(next > 0 && next < 1) || abs(next - x) <= kFineError * 1e-4 * x) {
      if (next > 0 && next < 1) x = next;
      break;
    }
    x = next;
  }
  const Fine slope = abs(p * (r + 1) * FineExp(r * FineLog(x)) - 1);
  Fine gap = std::max(Fine(kFineError * x), slope > 0 ? Fine(2 * kFineError * 3 / slope) : Fine(kFineError));
  for (int i = 0; i < 200 && gap < 1; ++i, gap *= 4) {
    const Fine lower = x - gap, upper = x + gap;
    if (!(lower > 0 && upper < 1)) break;
    const FineValue at_lower = FinePolynomialAt(w, lower), at_upper = FinePolynomialAt(w, upper);
    if (at_lower.f > at_lower.error && at_upper.f < -at_upper.error) return {lower, upper, true};
  }
  return {0, 1, false};
}

// A fine value as an extended real, rounded toward `direction`.
Extended Outward(const Fine& value, int direction) {
  const auto near = static_cast<Extended>(value);
  return std::nextafter(near, direction < 0 ? -std::numeric_limits<Extended>::infinity()
                                            : std::numeric_limits<Extended>::infinity());
}

// 100·lower^(n+1) < P ≤ 100·upper^n in 50 digits: each end within its
// rounding, far below 10^-12 of the power, whatever n.
RuinBounds FineRuinEver(const RuinWalk& walk, const FineBracket& x) {
  const Fine n(walk.n);
  const Fine low = 100 * FineExp((n + 1) * FineLog(x.lower)), high = 100 * FineExp(n * FineLog(x.upper));
  const Fine widen = kFineError * (1 + abs(n + 1) * abs(FineLog(x.lower)));
  const Extended lower = std::max<Extended>(0, Outward(low * (1 - widen), -1));
  const Extended upper = std::min<Extended>(100, Outward(high * (1 + widen), +1));
  return {lower, upper};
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
  // The ends x^(n+1) and x^n move by about n·(upper − lower)/x: where that
  // passes 10^-13, or no bracket was proven, the root is refined in 50
  // digits.
  const bool has_edge = RuinBase(walk.p, walk.r) < 1;
  if (has_edge && (x.upper >= 1 || (walk.n + 1) * (x.upper - x.lower) > 1e-13L * x.lower)) {
    const FineBracket fine = FineRoot(walk, NewtonRoot(walk, RuinBase(walk.p, walk.r)));
    if (fine.proven) return FineRuinEver(walk, fine);
  }
  // powl is within one ulp (glibc's bound for x86-64), the product by 100
  // and the one by the factor within half an ulp each: 4 units outward.
  const Extended lower = 100 * std::pow(x.lower, walk.n + 1) * (1 - 4 * kUnit);
  const Extended upper = std::min<Extended>(100, 100 * std::pow(x.upper, walk.n) * (1 + 4 * kUnit));
  return {std::max<Extended>(0, lower), upper};
}

}  // namespace tovek::planning
