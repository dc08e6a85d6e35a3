// SPDX-License-Identifier: MIT
#include "history/history_capital.h"

#include "numeric/read_back.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::history {
HistoryCapital HistoryCapitalForTarget(const GroupedResults& results, const RuinExponent& exponent, Extended target) {
  TOVEK_ASSERT_CALCULATION_MODE();
  using namespace x87;
  // A mean so near 0 that no θ above 0 is proven bounds no capital.
  if (!(exponent.lower > 0)) throw EMathError("the ruin exponent is too near 0 to bound a capital");
  // exp(−θ⁻·C) ≤ t/100 from C = ln(100/t)/θ⁻ on.
  const Extended exact = Div(Ln(Div(100, target)), exponent.lower);
  HistoryCapital answer{exact, planning::RoundUp(exact), {}};
  // Read back as the user types it for history's CAPITAL.
  answer.shown = numeric::SearchReadBack(answer.shown, numeric::StepAway::Up, "capital",
                                         [&](Extended typed, const numeric::ShownDecimal&) {
                                           answer.at_shown = HistoryRuinEver(results, exponent, typed);
                                           return typed > 0 && answer.at_shown.Upper <= target;
                                         });
  return answer;
}

}  // namespace tovek::history
