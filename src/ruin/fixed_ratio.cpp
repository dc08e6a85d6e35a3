// SPDX-License-Identifier: MIT
#include "ruin/fixed_ratio.h"

#include <cmath>

#include "ruin/entry_grammar.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"
#include "ruin/x87_arithmetic.h"

namespace tovek {

RuinOutcome CalcFixedRatio(std::string_view win_rate_text, std::string_view ratio_text,
                           std::string_view bet_rate_text, std::string_view capital_text,
                           std::string_view threshold_text) {
  using namespace x87;
  FloatingPointModeGuard mode;

  const Extended win_rate = ParseEntryNumber(win_rate_text);
  const Extended R = ParseEntryNumber(ratio_text);
  const Extended p = Div(win_rate, 100);
  if (!(p > 0 && p < 1 && R > 0)) return RuinRefusal{kFixedRatioWinRateRefusal};

  const Extended f = ParseEntryNumber(bet_rate_text);
  if (!(f > 0 && f < 100)) return RuinRefusal{kFixedRatioBetRateRefusal};

  const Extended A = ParseEntryNumber(capital_text);
  if (!(A >= 0)) return RuinRefusal{kFixedRatioCapitalRefusal};

  const Extended T = ParseEntryNumber(threshold_text);
  if (!(T > 0 && T <= A)) return RuinRefusal{kFixedRatioThresholdRefusal};

  const Extended h = Div(f, 100);
  const Extended q = Div(T, A);

  // In logarithms of the capital a loss is a step of |ln(1 − h)| down and a
  // win one of ln(1 + R·h) up. A bet rate so small that 1 − h rounds to 1
  // makes the step 0 and the division below fault; r comes before ln q, so
  // that fault is the one reported when both are bad.
  const Extended ln_win = Ln(Add(1, Mul(R, h)));
  const Extended ln_loss = Ln(Sub(1, h));
  const Extended r = Div(ln_win, std::fabs(ln_loss));
  const Extended n = Div(Ln(q), ln_loss);

  const Extended x = RuinBase(p, r);
  return RuinBracket(x, n);
}

}  // namespace tovek
