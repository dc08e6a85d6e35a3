// SPDX-License-Identifier: MIT
// A page's entries as the user typed them, as exact terms of its lines, and
// the lines of its walk on them.
#pragma once

#include "planning/line_term.h"
#include "planning/ruin_line.h"

namespace tovek::planning {

// The amounts and the capital of the fixed-amount page, in 万円.
struct FixedAmountTerms {
  LineTerm win_amount;
  LineTerm loss_amount;
  LineTerm capital;
};

// The fixed-ratio page's ratio R, bet rate f in ％, capital A and threshold
// T.
struct FixedRatioTerms {
  LineTerm ratio;
  LineTerm bet_rate;
  LineTerm capital;
  LineTerm threshold;
};

// The fixed-ratio walk in logarithms of the capital, exactly: a loss falls
// ln 1/(1 − h), a win rises ln(1 + R·h), h = f/100.
struct RatioSteps {
  LineTerm loss;
  LineTerm win;
};
RatioSteps StepsOf(const FixedRatioTerms& terms);
// ln x/A for a capital x above A, and ln 1/(1 − x/100) for a fall of x ％
// of the capital, below 100.
LineTerm LogAbove(const FixedRatioTerms& terms, const LineTerm& capital);
LineTerm LogOfFall(const LineTerm& percent);

// Ruined after a wins and b losses: b·L + 0 ≥ a·W + C, and
// A·(1 + R·h)^a·(1 − h)^b ≤ T.
RuinLine RuinLineOf(const FixedAmountTerms& terms);
RuinLine RuinLineOf(const FixedRatioTerms& terms);

}  // namespace tovek::planning
