// SPDX-License-Identifier: MIT
#include "ruin/fixed_ratio.h"

#include <cmath>

#include "ruin/entry_grammar.h"
#include "ruin/entry_range.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"
#include "ruin/x87_arithmetic.h"

namespace tovek {

namespace {

// One path for texts and numbers: `entry(i)` gives the i-th entry, and for a
// text converts it only when asked, so a text after a failed test is never
// converted.
template <typename Entry>
WalkOrRefusal Walk(Entry entry) {
  using namespace x87;
  const Extended win_rate = entry(0);
  const Extended R = entry(1);
  const Extended p = Div(win_rate, 100);
  if (!(p > 0 && p < 1 && R > 0)) return RuinRefusal{kFixedRatioWinRateRefusal};

  const Extended f = entry(2);
  if (!InEntryRange(EntryRange::Percent, f)) return RuinRefusal{kFixedRatioBetRateRefusal};

  const Extended A = entry(3);
  // The page lets a capital of 0 through to the threshold's test.
  if (!(A >= 0)) return RuinRefusal{kFixedRatioCapitalRefusal};

  const Extended T = entry(4);
  if (!InEntryRange(EntryRange::Threshold, T, A)) return RuinRefusal{kFixedRatioThresholdRefusal};

  const Extended h = Div(f, 100);
  const Extended q = Div(T, A);

  // In logarithms of the capital a loss is a step of |ln(1 − h)| down and a
  // win one of ln(1 + R·h) up. A bet rate so small that 1 − h rounds to 1
  // makes the step 0 and the division below fault; r comes before ln q, so
  // that fault is the one reported when both are bad.
  const Extended ln_win = Ln(Add(1, Mul(R, h)));
  const Extended ln_loss = LossStep(f);
  const Extended r = Div(ln_win, std::fabs(ln_loss));
  const Extended n = Div(Ln(q), ln_loss);
  return RuinWalk{p, r, n};
}

}  // namespace

Extended LossStep(Extended bet_rate) {
  using namespace x87;
  return Ln(Sub(1, Div(bet_rate, 100)));
}

std::optional<RuinRefusal> FixedRatioRefusal(const FixedRatioEntries& e) {
  using namespace x87;
  const Extended p = Div(e.win_rate, 100);
  if (!(p > 0 && p < 1 && e.ratio > 0)) return RuinRefusal{kFixedRatioWinRateRefusal};
  if (!InEntryRange(EntryRange::Percent, e.bet_rate)) return RuinRefusal{kFixedRatioBetRateRefusal};
  if (!(e.capital >= 0)) return RuinRefusal{kFixedRatioCapitalRefusal};
  if (!InEntryRange(EntryRange::Threshold, e.threshold, e.capital)) return RuinRefusal{kFixedRatioThresholdRefusal};
  return std::nullopt;
}

WalkOrRefusal FixedRatioWalk(const FixedRatioEntries& e) {
  const Extended values[] = {e.win_rate, e.ratio, e.bet_rate, e.capital, e.threshold};
  return Walk([&values](int i) { return values[i]; });
}

RuinOutcome CalcFixedRatio(const FixedRatioEntries& entries) {
  FloatingPointModeGuard mode;
  return OutcomeOf(FixedRatioWalk(entries));
}

RuinOutcome CalcFixedRatio(std::string_view win_rate_text, std::string_view ratio_text,
                           std::string_view bet_rate_text, std::string_view capital_text,
                           std::string_view threshold_text) {
  FloatingPointModeGuard mode;
  const std::string_view texts[] = {win_rate_text, ratio_text, bet_rate_text, capital_text,
                                    threshold_text};
  return OutcomeOf(Walk([&texts](int i) { return ParseEntryNumber(texts[i]); }));
}

}  // namespace tovek
