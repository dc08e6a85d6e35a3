// SPDX-License-Identifier: MIT
#include "ruin/fixed_amount.h"

#include "ruin/entry_grammar.h"
#include "ruin/entry_range.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"
#include "ruin/x87_arithmetic.h"

namespace tovek {

// Turns four entries into either the first refusal that applies or a walk measured in losses,
// which the two CalcFixedAmount overloads pass to OutcomeOf under one mode guard.
std::optional<RuinRefusal> FixedAmountRefusal(const FixedAmountEntries& e) {
  using namespace x87;
  // p = W/100 cannot fault: 100 is neither 0 nor small enough to overflow.
  const Extended p = Div(e.win_rate, 100);
  // The quotient is tested, not the entry, so a rate tiny enough to round to zero is refused too.
  if (!(p > 0 && p < 1)) return RuinRefusal{kFixedAmountWinRateRefusal};
  if (!InEntryRange(EntryRange::Amount, e.win_amount)) return RuinRefusal{kFixedAmountAmountRefusal};
  if (!InEntryRange(EntryRange::Amount, e.loss_amount)) return RuinRefusal{kFixedAmountAmountRefusal};
  if (!InEntryRange(EntryRange::Capital, e.capital)) return RuinRefusal{kFixedAmountCapitalRefusal};
  return std::nullopt;
}

WalkOrRefusal FixedAmountWalk(const FixedAmountEntries& e) {
  using namespace x87;
  // Passing the tests means loss_amount is above zero, so neither division below divides by zero,
  // though a huge quotient can still overflow.
  if (const std::optional<RuinRefusal> refusal = FixedAmountRefusal(e)) return *refusal;
  // Counted in losses: a win gains r, and the capital is n losses deep.
  const Extended p = Div(e.win_rate, 100);
  // A win of 20, a loss of 10 and a capital of 100 give r = 2 and a depth of 10.
  const Extended r = Div(e.win_amount, e.loss_amount);
  return RuinWalk{p, r, Div(e.capital, e.loss_amount)};
}

RuinOutcome CalcFixedAmount(const FixedAmountEntries& entries) {
  FloatingPointModeGuard mode;
  return OutcomeOf(FixedAmountWalk(entries));
}

RuinOutcome CalcFixedAmount(std::string_view win_rate_text, std::string_view win_amount_text,
                            std::string_view loss_amount_text, std::string_view capital_text) {
  FloatingPointModeGuard mode;
  // Braces evaluate left to right, so the first bad text is the one reported.
  const FixedAmountEntries entries{
      ParseEntryNumber(win_rate_text), ParseEntryNumber(win_amount_text),
      ParseEntryNumber(loss_amount_text), ParseEntryNumber(capital_text)};
  return OutcomeOf(FixedAmountWalk(entries));
}

}  // namespace tovek
