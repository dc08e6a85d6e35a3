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
// kMostReadBackSteps an EMathError names `what` ("capital").
template <typename Holds>
ShownDecimal SearchReadBack(ShownDecimal shown, StepAway away, std::string_view what, Holds holds) {
  for (int step = 0; step < kMostReadBackSteps; ++step) {
    const Extended typed = ReadBack(shown);
    ShownDecimal next = away == StepAway::Up ? NextHigher(shown) : NextLower(shown);
    if (holds(typed, next)) return shown;
    shown = std::move(next);
  }
  throw EMathError("no " + std::string(what) + " of " + std::to_string(kShownDigits) +
                   " digits keeps the upper bound at the target");
}

}  // namespace tovek::numeric
