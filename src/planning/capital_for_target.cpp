// SPDX-License-Identifier: MIT
#include "planning/capital_for_target.h"

#include <optional>

#include "planning/planning_refusals.h"
#include "ruin/errors.h"
#include "ruin/decimal_separator.h"
#include "ruin/entry_grammar.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::planning {
namespace {

bool TargetInRange(Extended target) { return target > 0 && target < 100; }

// ln x of the walk, or nothing when its bets have no positive expectation
// (x = 1), so that no capital is enough.
std::optional<Extended> LogRuinBase(const RuinWalk& walk) {
  const Extended x = RuinBase(walk.p, walk.r);
  if (x == 1) return std::nullopt;
  return x87::Ln(x);
}

// Rounds the exact capital up, reads the shown text back as the user would
// type it, and steps up while the page's upper bound still exceeds the
// target, which the rounding of the exact capital can leave by a hair.
template <typename Page>
CapitalAnswer ShownCapital(Extended exact, Extended target, Page page) {
  CapitalAnswer answer{exact, RoundUp(exact), {}};
  for (;;) {
    Extended typed = 0;
    try {
      typed = ParseEntryNumber(ShownText(answer.shown, DecimalSeparator()));
    } catch (const EConvertError&) {
      throw EOverflow();  // rounded up past the largest extended real
    }
    answer.at_shown = page(typed).Bounds();
    if (answer.at_shown.Upper <= target) return answer;
    answer.shown = NextHigher(answer.shown);
  }
}

}  // namespace

CapitalOrRefusal CapitalForTarget(FixedAmountEntries entries, Extended target) {
  using namespace x87;
  FloatingPointModeGuard mode;
  entries.capital = 1;  // a capital that passes its test: the others decide
  const WalkOrRefusal walk = FixedAmountWalk(entries);
  if (const auto* refusal = std::get_if<RuinRefusal>(&walk)) return *refusal;
  if (!TargetInRange(target)) return RuinRefusal{kTargetRefusal};
  const std::optional<Extended> ln_x = LogRuinBase(std::get<RuinWalk>(walk));
  if (!ln_x) return RuinRefusal{kNoCapitalIsEnough};

  const Extended exact = Div(Mul(entries.loss_amount, Ln(Div(target, 100))), *ln_x);
  return ShownCapital(exact, target, [entries](Extended capital) mutable {
    entries.capital = capital;
    return CalcFixedAmount(entries);
  });
}

CapitalOrRefusal CapitalForTarget(FixedRatioEntries entries, Extended target) {
  using namespace x87;
  FloatingPointModeGuard mode;
  entries.capital = entries.threshold;  // a capital that passes its test
  const WalkOrRefusal walk = FixedRatioWalk(entries);
  if (const auto* refusal = std::get_if<RuinRefusal>(&walk)) return *refusal;
  if (!TargetInRange(target)) return RuinRefusal{kTargetRefusal};
  const std::optional<Extended> ln_x = LogRuinBase(std::get<RuinWalk>(walk));
  if (!ln_x) return RuinRefusal{kNoCapitalIsEnough};

  const Extended ln_loss = LossStep(entries.bet_rate);
  const Extended exponent = Div(Mul(-ln_loss, Ln(Div(target, 100))), *ln_x);
  const Extended exact = Mul(entries.threshold, Exp(exponent));
  return ShownCapital(exact, target, [entries](Extended capital) mutable {
    entries.capital = capital;
    return CalcFixedRatio(entries);
  });
}

}  // namespace tovek::planning
