// SPDX-License-Identifier: MIT
#include "planning/typed_entries.h"
#include "ruin/floating_point_mode.h"

namespace tovek::planning {
namespace {

// Builds both pages' ruin lines from exact entries: the fixed-ratio arithmetic stays in rationals
// until LogOf takes the finished quotient, so nothing is rounded before it.
const Rational kOne{1, 1};
const Rational kHundred{100, 1};

}  // namespace

RatioSteps StepsOf(const FixedRatioTerms& t) {
  const Rational h = Quotient(t.bet_rate.exact(), kHundred);
  // With f = 2 and R = 1.5, h is 1/50: a loss falls ln 50/49, a win rises ln 103/100.
  return {LineTerm::LogOf(Quotient(kOne, Difference(kOne, h))),
          LineTerm::LogOf(Sum(kOne, Product(t.ratio.exact(), h)))};
}

LineTerm LogAbove(const FixedRatioTerms& t, const LineTerm& capital) {
  return LineTerm::LogOf(Quotient(capital.exact(), t.capital.exact()));
}

LineTerm LogOfFall(const LineTerm& percent) {
  return LineTerm::LogOf(Quotient(kOne, Difference(kOne, Quotient(percent.exact(), kHundred))));
}

// Loss goes before win, the reverse of the terms' order.
RuinLine RuinLineOf(const FixedAmountTerms& t) { return {t.loss_amount, t.win_amount, t.capital}; }

RuinLine RuinLineOf(const FixedRatioTerms& t) {
  TOVEK_ASSERT_CALCULATION_MODE();
  const RatioSteps steps = StepsOf(t);
  return {steps.loss, steps.win, LineTerm::LogOf(Quotient(t.capital.exact(), t.threshold.exact()))};
}

}  // namespace tovek::planning
