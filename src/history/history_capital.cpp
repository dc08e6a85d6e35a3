// SPDX-License-Identifier: MIT
#include "history/history_capital.h"

#include <string>

#include "ruin/decimal_separator.h"
#include "ruin/entry_grammar.h"
#include "ruin/errors.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::history {
namespace {

// Steps of the last shown digit above the rounded exact capital: one is
// enough where the bound falls with the capital, as it does here.
constexpr int kMostSteps = 64;

}  // namespace

HistoryCapital HistoryCapitalForTarget(const GroupedResults& results, const RuinExponent& exponent, Extended target) {
  using namespace x87;
  // A mean so near 0 that no θ above 0 is proven bounds no capital.
  if (!(exponent.lower > 0)) throw EMathError("the ruin exponent is too near 0 to bound a capital");
  // exp(−θ⁻·C) ≤ t/100 from C = ln(100/t)/θ⁻ on.
  const Extended exact = Div(Ln(Div(100, target)), exponent.lower);
  HistoryCapital answer{exact, planning::RoundUp(exact), {}};
  for (int step = 0; step < kMostSteps; ++step) {
    // Read back as the user types it for history's CAPITAL.
    Extended typed = 0;
    try {
      typed = ParseEntryNumber(planning::ShownText(answer.shown, DecimalSeparator()));
    } catch (const EConvertError&) {
      throw EOverflow();  // rounded up past the largest extended real
    }
    answer.at_shown = HistoryRuinEver(results, exponent, typed);
    if (typed > 0 && answer.at_shown.Upper <= target) return answer;
    answer.shown = planning::NextHigher(answer.shown);
  }
  throw EMathError("no capital of " + std::to_string(planning::kShownDigits) +
                   " digits keeps the upper bound at the target");
}

}  // namespace tovek::history
