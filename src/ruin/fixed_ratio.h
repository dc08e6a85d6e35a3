// SPDX-License-Identifier: MIT
// The fixed-ratio model (定率): every bet stakes a fixed percentage of the
// current capital; ruin is the capital falling to a threshold.
#pragma once

#include <optional>
#include <string_view>

#include "ruin/ruin_outcome.h"
#include "ruin/ruin_walk.h"

namespace tovek {

inline constexpr std::string_view kFixedRatioWinRateRefusal = "勝率 または 利益/損失 の値が不正です";
inline constexpr std::string_view kFixedRatioBetRateRefusal = "賭け率が不正です";
inline constexpr std::string_view kFixedRatioCapitalRefusal = "資産の値が不正です";
inline constexpr std::string_view kFixedRatioThresholdRefusal = "破産条件が不正です";

// Conversions and range tests alternate: a text after a failed test is never
// converted. Raises EConvertError for a text that is not a number,
// EZeroDivide or EInvalidOp for a bet rate too small to move 1 − h off 1,
// and EZeroDivide for a threshold whose ratio to the capital underflows.
RuinOutcome CalcFixedRatio(std::string_view win_rate_text, std::string_view ratio_text,
                           std::string_view bet_rate_text, std::string_view capital_text,
                           std::string_view threshold_text);

// The page's entries as numbers: the win rate and the bet rate in ％, the
// profit/loss ratio, the capital and the threshold in 万円.
struct FixedRatioEntries {
  Extended win_rate;
  Extended ratio;
  Extended bet_rate;
  Extended capital;
  Extended threshold;
};

// The same for entries already read.
RuinOutcome CalcFixedRatio(const FixedRatioEntries& entries);

// The page's range tests in their order, on the entries alone: no
// arithmetic that could fault. Nothing when every entry passes. Inside a
// FloatingPointModeGuard.
std::optional<RuinRefusal> FixedRatioRefusal(const FixedRatioEntries& entries);

// The page's range tests in their order, then its walk, in logarithms of
// the capital. Inside a FloatingPointModeGuard.
WalkOrRefusal FixedRatioWalk(const FixedRatioEntries& entries);

// ln(1 − h) for the bet rate f = 100·h: a lost bet in logarithms of the
// capital. Inside a FloatingPointModeGuard.
Extended LossStep(Extended bet_rate);

}  // namespace tovek
