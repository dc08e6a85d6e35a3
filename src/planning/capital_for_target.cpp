// SPDX-License-Identifier: MIT
#include "planning/capital_for_target.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "numeric/read_back.h"
#include "planning/planning_refusals.h"
#include "planning/true_ruin_base.h"
#include "ruin/errors.h"
#include "ruin/entry_range.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::planning {
namespace {

bool TargetInRange(Extended target) { return InEntryRange(EntryRange::Percent, target); }

// The smallest capital above `refused` that reads back as a number above 0:
// the smallest subnormal, when the shown one read back as 0.
Extended SmallestAccepted(Extended refused) {
  return std::max(refused, std::numeric_limits<Extended>::denorm_min());
}

// ln x for win rate p and ratio r, or nothing when the bets have no
// positive expectation (x = 1), so that no capital is enough. x is the
// larger of the page's root and the proven upper bound of the true one, so
// that the capital meets the target for the page's bracket and for the
// true probability alike.
std::optional<Extended> LogRuinBase(Extended p, Extended r) {
  const Extended page = RuinBase(p, r);
  if (page == 1) return std::nullopt;
  const Extended proven = TrueRuinBase(RuinWalk{p, r, 0}).upper;
  return x87::Ln(proven < 1 ? std::max(page, proven) : page);
}

// Rounds the exact capital up, reads the shown text back as the user would
// type it, and steps up while the page's upper bound, or the proven upper
// bound of the true probability, still exceeds the target, which the
// rounding of the exact capital can leave by a hair. A
// shown capital so small that it reads back as one the page refuses (0,
// below the subnormal range) is a step too low as well.
template <typename Page>
CapitalAnswer ShownCapital(Extended exact, Extended target, Page page) {
  CapitalAnswer answer{exact, RoundUp(exact), {}, {}};
  answer.shown = numeric::SearchReadBack(
      answer.shown, numeric::StepAway::Up, "capital", [&](Extended typed, ShownDecimal& next) {
        const WalkOrRefusal walk = page(typed);
        const RuinOutcome outcome = OutcomeOf(walk);
        if (!outcome.IsBounds()) {
          next = RoundUp(SmallestAccepted(typed));
          return false;
        }
        // The page's upper bound and the proven one of the true probability.
        const RuinBounds proven = TrueRuinEver(std::get<RuinWalk>(walk));
        answer.at_shown = outcome.Bounds();
        answer.true_at_shown = proven;
        return outcome.Bounds().Upper <= target && proven.Upper <= target;
      });
  return answer;
}

}  // namespace

CapitalOrRefusal CapitalForTarget(FixedAmountEntries entries, Extended target) {
  using namespace x87;
  FloatingPointModeGuard mode;
  entries.capital = 1;  // a capital that passes its test: the others decide
  if (const std::optional<RuinRefusal> refusal = FixedAmountRefusal(entries)) return *refusal;
  if (!TargetInRange(target)) return RuinRefusal{kTargetRefusal};
  const Extended r = Div(entries.win_amount, entries.loss_amount);
  const std::optional<Extended> ln_x = LogRuinBase(Div(entries.win_rate, 100), r);
  if (!ln_x) return RuinRefusal{kNoCapitalIsEnough};

  const Extended exact = Div(Mul(entries.loss_amount, Ln(Div(target, 100))), *ln_x);
  return ShownCapital(exact, target, [entries](Extended capital) mutable {
    entries.capital = capital;
    return FixedAmountWalk(entries);
  });
}

CapitalOrRefusal CapitalForTarget(FixedRatioEntries entries, Extended target) {
  using namespace x87;
  FloatingPointModeGuard mode;
  entries.capital = entries.threshold;  // a capital that passes its test
  if (const std::optional<RuinRefusal> refusal = FixedRatioRefusal(entries)) return *refusal;
  if (!TargetInRange(target)) return RuinRefusal{kTargetRefusal};
  // At the capital equal to the threshold n = 0: the walk's r alone.
  const RuinWalk walk = std::get<RuinWalk>(FixedRatioWalk(entries));
  const std::optional<Extended> ln_x = LogRuinBase(walk.p, walk.r);
  if (!ln_x) {
    const bool positive_expectation = Mul(entries.win_rate, entries.ratio) > Sub(100, entries.win_rate);
    return RuinRefusal{positive_expectation ? kNoCapitalGrows : kNoCapitalIsEnough};
  }

  const Extended ln_loss = LossStep(entries.bet_rate);
  const Extended exponent = Div(Mul(-ln_loss, Ln(Div(target, 100))), *ln_x);
  const Extended exact = Mul(entries.threshold, Exp(exponent));
  return ShownCapital(exact, target, [entries](Extended capital) mutable {
    entries.capital = capital;
    return FixedRatioWalk(entries);
  });
}

}  // namespace tovek::planning
