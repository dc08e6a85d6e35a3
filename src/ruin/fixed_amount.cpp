// SPDX-License-Identifier: MIT
#include "ruin/fixed_amount.h"

#include "ruin/entry_grammar.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"
#include "ruin/x87_arithmetic.h"

namespace tovek {

RuinOutcome CalcFixedAmount(std::string_view win_rate_text, std::string_view win_amount_text,
                            std::string_view loss_amount_text, std::string_view capital_text) {
  using namespace x87;
  FloatingPointModeGuard mode;

  const Extended win_rate = ParseEntryNumber(win_rate_text);
  const Extended W = ParseEntryNumber(win_amount_text);
  const Extended L = ParseEntryNumber(loss_amount_text);
  const Extended C = ParseEntryNumber(capital_text);

  const Extended p = Div(win_rate, 100);
  if (!(p > 0 && p < 1)) return RuinRefusal{kFixedAmountWinRateRefusal};
  if (!(W > 0)) return RuinRefusal{kFixedAmountAmountRefusal};
  if (!(L > 0)) return RuinRefusal{kFixedAmountAmountRefusal};
  if (!(C > 0)) return RuinRefusal{kFixedAmountCapitalRefusal};

  // Counted in losses: a win gains r, and the capital is n losses deep.
  const Extended r = Div(W, L);
  const Extended x = RuinBase(p, r);
  const Extended n = Div(C, L);
  return RuinBracket(x, n);
}

}  // namespace tovek
