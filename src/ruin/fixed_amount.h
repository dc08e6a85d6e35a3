// SPDX-License-Identifier: MIT
// The fixed-amount model (定額): every bet wins W or loses L, from capital C.
#pragma once

#include <optional>
#include <string_view>

#include "ruin/ruin_outcome.h"
#include "ruin/ruin_walk.h"

namespace tovek {

inline constexpr std::string_view kFixedAmountWinRateRefusal = "勝率の値が不正です";
inline constexpr std::string_view kFixedAmountAmountRefusal = "利益・損失の値が不正です";
inline constexpr std::string_view kFixedAmountCapitalRefusal = "資金の値が不正です";

// The page's entries as numbers: the win rate in ％, the amounts and the
// capital in 万円.
struct FixedAmountEntries {
  Extended win_rate;
  Extended win_amount;
  Extended loss_amount;
  Extended capital;
};

// All four texts are converted, in this order, before any range test, so a
// text that is not a number is reported even beside an entry out of range.
// Raises EConvertError for such a text and EOverflow at the ends of the
// extended range.
RuinOutcome CalcFixedAmount(std::string_view win_rate_text, std::string_view win_amount_text,
                            std::string_view loss_amount_text, std::string_view capital_text);

// The same for entries already read.
RuinOutcome CalcFixedAmount(const FixedAmountEntries& entries);

// The page's range tests in their order, on the entries alone: no
// arithmetic that could fault. Nothing when every entry passes. Inside a
// FloatingPointModeGuard.
std::optional<RuinRefusal> FixedAmountRefusal(const FixedAmountEntries& entries);

// The page's range tests in their order, then its walk: r = W/L and n = C/L.
// Inside a FloatingPointModeGuard.
WalkOrRefusal FixedAmountWalk(const FixedAmountEntries& entries);

}  // namespace tovek
