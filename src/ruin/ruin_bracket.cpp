// SPDX-License-Identifier: MIT
#include "ruin/ruin_bracket.h"

#include "ruin/root_solver.h"
#include "ruin/x87_arithmetic.h"

namespace tovek {

Extended BreakEvenWinRate(Extended r) {
  using namespace x87;
  return Div(1, Add(r, 1));
}

Extended RuinBase(Extended p, Extended r) {
  // The walk has a positive expectation only when p beats the break-even
  // rate; at or below it ruin is certain and the solver is not asked.
  if (p > BreakEvenWinRate(r)) return SearchRuinRoot(p, r).root;
  return 1;
}

RuinBounds RuinBracket(Extended x, Extended n) {
  using namespace x87;
  const Extended ln_x = Ln(x);
  const Extended lower = Mul(Exp(Mul(ln_x, Add(n, 1))), 100);
  const Extended upper = Mul(Exp(Mul(ln_x, n)), 100);
  return {lower, upper};
}

RuinBounds WalkBracket(const RuinWalk& walk) {
  return RuinBracket(RuinBase(walk.p, walk.r), walk.n);
}

RuinOutcome OutcomeOf(const WalkOrRefusal& walk) {
  if (const auto* refusal = std::get_if<RuinRefusal>(&walk)) return *refusal;
  return WalkBracket(std::get<RuinWalk>(walk));
}

}  // namespace tovek
