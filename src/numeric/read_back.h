// SPDX-License-Identifier: MIT
// The search for the shown decimal of an answer that a bound must hold at:
// the answer is read back as the user would type it, and the bound tried
// at that value, not at the exact one it was rounded from.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "numeric/shown_decimal.h"
#include "ruin/errors.h"
#include "ruin/extended.h"

namespace tovek::numeric {

// How many steps of the last shown digit a search may take: one or two
// suffice where the bound moves monotonically with the answer; beyond that
// the rounding of the exact answer is not what keeps the bound off.
inline constexpr int kMostReadBackSteps = 64;

// Which way the search steps: up for an amount the bound falls with (a
// capital), down for one it rises with (a bet rate).
enum class StepAway { Up, Down };

// The value a shown decimal reads back as through the entry grammar, with
// the region's separator. A decimal past the largest extended real is an
// EOverflow, as the answer it stands for overflows.
Extended ReadBack(const ShownDecimal& shown);

// From `shown` on, the first shown decimal whose read-back value `holds`:
// holds(typed, next) says whether it does, and may set `next`, which
// starts as one step away, to go on from elsewhere. After
// kMostReadBackSteps an EMathError names `what` ("capital") and says,
// whole, what was tried, as the user reads it among the answers.
template <typename Holds>
ShownDecimal SearchReadBack(ShownDecimal shown, StepAway away, std::string_view what, Holds holds) {
  for (int step = 0; step < kMostReadBackSteps; ++step) {
    const Extended typed = ReadBack(shown);
    ShownDecimal next = away == StepAway::Up ? NextHigher(shown) : NextLower(shown);
    if (holds(typed, next)) return shown;
    shown = std::move(next);
  }
  throw EMathError("no " + std::string(what) + " shown to " + std::to_string(kShownDigits) +
                   " significant digits, within " + std::to_string(kMostReadBackSteps) +
                   " steps of its last digit, keeps the upper bound of the ruin probability at or under the target");
}

}  // namespace tovek::numeric
