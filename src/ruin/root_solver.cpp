// SPDX-License-Identifier: MIT
#include "ruin/root_solver.h"

#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek {
namespace {

// 1e-7 rounded to the nearest extended real.
constexpr Extended kTolerance = 1e-7L;

// f(x) = p·x^(r+1) − x + (1 − p), in the order that decides its rounding.
Extended RuinPolynomial(Extended p, Extended r, Extended x) {
  using namespace x87;
  const Extended r1 = Add(r, 1);
  const Extended ln_x = Ln(x);
  Extended t = Exp(Mul(r1, ln_x));
  t = Mul(p, t);
  t = Sub(t, x);
  t = Add(t, 1);
  return Sub(t, p);
}

// Where f has its minimum: f′(x) = p·(r+1)·x^r − 1 = 0.
Extended MinimumOfRuinPolynomial(Extended p, Extended r) {
  using namespace x87;
  const Extended pr1 = Mul(p, Add(r, 1));
  const Extended ln_pr1 = Ln(pr1);
  return Exp(Div(-ln_pr1, r));
}

}  // namespace

RuinRootSearch SearchRuinRoot(Extended p, Extended r) {
  using namespace x87;
  Extended lo = 0;
  Extended hi = MinimumOfRuinPolynomial(p, r);
  int rounds = 0;
  for (;;) {
    ++rounds;
    const Extended mid = Div(Add(lo, hi), 2);
    const Extended f = RuinPolynomial(p, r, mid);
    if (f == 0) return {mid, rounds};
    if (f > 0) {
      lo = mid;
    } else {
      hi = mid;
    }
    if (Sub(hi, lo) < kTolerance) break;
  }
  return {Div(Add(lo, hi), 2), rounds};
}

Extended FindRuinRoot(Extended p, Extended r) {
  FloatingPointModeGuard mode;
  return SearchRuinRoot(p, r).root;
}

}  // namespace tovek
