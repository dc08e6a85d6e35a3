// SPDX-License-Identifier: MIT
// The refusals of the planning questions, in the window's words. The pages'
// own refusals come first, with their own messages.
#pragma once

#include <string_view>

namespace tovek::planning {

// A chart's floor outside 0 < f < 100 ％.
inline constexpr std::string_view kFloorRefusal = "グラフの下端が不正です";
// A target ruin probability outside 0 < t < 100 ％.
inline constexpr std::string_view kTargetRefusal = "目標の破産確率が不正です";
// The bets have no positive expectation: ruin is certain whatever the capital.
inline constexpr std::string_view kNoCapitalIsEnough =
    "期待値が正でないため、資金をいくら増やしても破産確率は100％です";
// A fixed-ratio bet with a positive expectation, p·R > 1 − p, whose stake
// is so large that the capital's logarithm still falls: no capital is
// enough either, for another reason.
inline constexpr std::string_view kNoCapitalGrows =
    "成長率が正でないため、資金をいくら増やしても破産確率は100％です";
// Not even the smallest bet rate keeps ruin at or below the target.
inline constexpr std::string_view kNoBetRateIsSmallEnough =
    "どの賭け率でも破産確率が目標を超えます";
// p ≤ 1/(R + 1): no bet rate gives the bets a positive expectation.
inline constexpr std::string_view kNoBetRateHasAnEdge =
    "期待値が正でないため、どの賭け率でも破産確率は100％です";
// p − (1 − p)/R ≤ 0: every bet rate shrinks the capital in the long run.
inline constexpr std::string_view kNoPositiveGrowth = "成長率が正になる賭け率はありません";
// A goal capital that does not lie above the capital.
inline constexpr std::string_view kGoalRefusal = "目標の資金が不正です";
// A trade history without results, or without a loss, has no smallest
// capital for a target.
inline constexpr std::string_view kNoTradesRefusal = "取引がないため、資金は求まりません";
inline constexpr std::string_view kNoLossRefusal = "損失のある取引がないため、どの資金でも破産確率は0％です";
// Multiples of the stake with no loss, or whose growth still rises when
// the whole capital is staked: no rate below 100 ％ is growth-optimal.
inline constexpr std::string_view kNoLossNoOptimum = "損失のある取引がないため、成長率最大の賭け率はありません";
inline constexpr std::string_view kNoLossAnyRate = "損失のある取引がないため、どの賭け率でも破産確率は0％です";
inline constexpr std::string_view kOptimumAtTheWholeCapital = "成長率最大の賭け率が100％以上です";
// A drawdown that is not positive, or of the peak's capital not below 100 ％.
inline constexpr std::string_view kDrawdownRefusal = "ピークからの下落が不正です";
// A number of bets that is not a whole number of at least 1.
inline constexpr std::string_view kBetCountRefusal = "賭けの回数が不正です";
// A number of wins outside 0 to the number of bets.
inline constexpr std::string_view kWinCountRefusal = "勝ちの回数が不正です";
// A confidence level outside 0 < c < 100 ％.
inline constexpr std::string_view kConfidenceRefusal = "信頼水準が不正です";
// A number of paths or a step budget that is not a whole number of at least 1.
inline constexpr std::string_view kSimulationRefusal = "試行の回数が不正です";

}  // namespace tovek::planning
