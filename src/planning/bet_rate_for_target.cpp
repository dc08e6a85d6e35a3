// SPDX-License-Identifier: MIT
#include "planning/bet_rate_for_target.h"

#include <optional>

#include "planning/planning_refusals.h"
#include "ruin/decimal_separator.h"
#include "ruin/entry_grammar.h"
#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::planning {
namespace {

// The smallest bet rate the scan tries: 1 − h is still far from rounding
// to 1, which would fault.
constexpr Extended kSmallestBetRate = 1e-12L;

// The page's upper bound at bet rate f, or more than any target when the
// page refuses it.
struct UpperAt {
  FixedRatioEntries entries;
  Extended operator()(Extended bet_rate) {
    entries.bet_rate = bet_rate;
    const RuinOutcome outcome = CalcFixedRatio(entries);
    return outcome.IsBounds() ? outcome.Bounds().Upper : 101;
  }
};

struct Bracket {
  Extended below;  // at most the target
  Extended above;  // above it, or 100 when no bet rate is
};

// From the smallest bet rate up by factors of 2, then in steps of 1 ％ up
// to 100, to the first bet rate whose upper bound exceeds the target.
std::optional<Bracket> Scan(UpperAt& upper, Extended target) {
  using namespace x87;
  Extended below = kSmallestBetRate;
  if (upper(below) > target) return std::nullopt;
  for (Extended f = Mul(below, 2); f < 1; f = Mul(f, 2)) {
    if (upper(f) > target) return Bracket{below, f};
    below = f;
  }
  for (Extended f = 1; f < 100; f = Add(f, 1)) {
    if (upper(f) > target) return Bracket{below, f};
    below = f;
  }
  return Bracket{below, 100};
}

Extended Bisect(UpperAt& upper, Extended target, Bracket b) {
  using namespace x87;
  while (Sub(b.above, b.below) > Mul(b.above, 0x1p-40L)) {
    const Extended mid = Div(Add(b.below, b.above), 2);
    if (upper(mid) > target) {
      b.above = mid;
    } else {
      b.below = mid;
    }
  }
  return b.below;
}

}  // namespace

BetRateOrRefusal BetRateForTarget(FixedRatioEntries entries, Extended target) {
  FloatingPointModeGuard mode;
  entries.bet_rate = 50;  // a bet rate that passes its test: the others decide
  const WalkOrRefusal walk = FixedRatioWalk(entries);
  if (const auto* refusal = std::get_if<RuinRefusal>(&walk)) return *refusal;
  if (!(target > 0 && target < 100)) return RuinRefusal{kTargetRefusal};

  UpperAt upper{entries};
  const std::optional<Bracket> bracket = Scan(upper, target);
  if (!bracket) return RuinRefusal{kNoBetRateIsSmallEnough};
  BetRateAnswer answer{Bisect(upper, target, *bracket), {}, {}};
  answer.shown = RoundDown(answer.limit);
  // Read back as the user would type it; step down while the rounding of
  // the limit leaves the upper bound a hair above the target.
  for (;;) {
    entries.bet_rate = ParseEntryNumber(ShownText(answer.shown, DecimalSeparator()));
    const RuinOutcome outcome = CalcFixedRatio(entries);
    if (outcome.IsBounds() && outcome.Bounds().Upper <= target) {
      answer.at_shown = outcome.Bounds();
      return answer;
    }
    answer.shown = NextLower(answer.shown);
  }
}

}  // namespace tovek::planning
