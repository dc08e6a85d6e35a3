// SPDX-License-Identifier: MIT
#include "planning/bet_rate_for_target.h"

#include <optional>
#include <string>

#include "numeric/read_back.h"
#include "planning/planning_refusals.h"
#include "planning/true_ruin_base.h"
#include "ruin/entry_range.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::planning {
namespace {

// The smallest bet rate, in ％, at which the page's r still means what it
// says: 1 − h and 1 + R·h each keep 32 of the 64 bits of h and R·h, so r
// is good to some 2^-32 of itself. Below it the rounding of 1 + R·h, not
// the bet, decides the bracket.
Extended SmallestMeaningfulBetRate(Extended ratio) {
  using namespace x87;
  const Extended h = ratio >= 1 ? 0x1p-32L : Div(0x1p-32L, ratio);
  return Mul(h, 100);
}

// The page's upper bound at bet rate f, or more than any target when the
// page refuses it.
// The larger of the page's upper bound and the proven upper bound of the
// true probability, so that the answer meets the target for both.
struct UpperAt {
  FixedRatioEntries entries;
  Extended operator()(Extended bet_rate) {
    entries.bet_rate = bet_rate;
    const WalkOrRefusal walk = FixedRatioWalk(entries);
    if (!std::holds_alternative<RuinWalk>(walk)) return 101;
    const RuinOutcome outcome = OutcomeOf(walk);
    return std::max(outcome.Bounds().Upper, TrueRuinEver(std::get<RuinWalk>(walk)).Upper);
  }
};

struct Bracket {
  Extended below;  // at most the target
  Extended above;  // above it, or 100 when no bet rate is
};

// From the smallest bet rate up by factors of 2, then in steps of 1 ％ up
// to 100, to the first bet rate whose upper bound exceeds the target.
std::optional<Bracket> Scan(UpperAt& upper, Extended target, Extended smallest) {
  using namespace x87;
  Extended below = smallest;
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
  if (const std::optional<RuinRefusal> refusal = FixedRatioRefusal(entries)) return *refusal;
  if (!InEntryRange(EntryRange::Percent, target)) return RuinRefusal{kTargetRefusal};
  // Every bet rate shrinks r below R: without an edge at R there is none.
  if (!(x87::Div(entries.win_rate, 100) > BreakEvenWinRate(entries.ratio))) {
    return RuinRefusal{kNoBetRateHasAnEdge};
  }
  const Extended smallest = SmallestMeaningfulBetRate(entries.ratio);
  if (!(smallest < 100)) return RuinRefusal{kNoBetRateIsSmallEnough};

  UpperAt upper{entries};
  const std::optional<Bracket> bracket = Scan(upper, target, smallest);
  if (!bracket) return RuinRefusal{kNoBetRateIsSmallEnough};
  BetRateAnswer answer{Bisect(upper, target, *bracket), {}, {}, {}};
  answer.shown = RoundDown(answer.limit);
  // Step down while the rounding of the limit leaves the upper bound a
  // hair above the target.
  answer.shown = numeric::SearchReadBack(answer.shown, numeric::StepAway::Down, "bet rate",
                                         [&](Extended typed, const ShownDecimal&) {
                                           entries.bet_rate = typed;
                                           const RuinOutcome outcome = CalcFixedRatio(entries);
                                           if (!outcome.IsBounds() || upper(entries.bet_rate) > target) return false;
                                           answer.at_shown = outcome.Bounds();
                                           answer.true_at_shown =
                                               TrueRuinEver(std::get<RuinWalk>(FixedRatioWalk(entries)));
                                           return true;
                                         });
  return answer;
}

}  // namespace tovek::planning
