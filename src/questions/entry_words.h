// SPDX-License-Identifier: MIT
// The entries the forms are made of, each with its kind: the families of
// questions share them, so that one entry has one range and one refusal
// wherever it is asked.
#pragma once

#include <array>
#include <span>

#include "planning/planning_refusals.h"
#include "questions/description.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"

namespace tovek::questions::entry_words {

using planning::kBetCountRefusal;

// The page's win rate is tested by the page itself, as W/100 in (0, 1);
// the range here serves a measured win rate (doubt --win-rate).
inline constexpr EntryWords kAmountWinRate{"WIN_RATE", "勝率", "％", {EntryRange::Percent, kFixedAmountWinRateRefusal}};
inline constexpr EntryWords kRatioWinRate{"WIN_RATE", "勝率", "％", {EntryRange::Percent, kFixedRatioWinRateRefusal}};
inline constexpr EntryWords kWinAmount{"WIN_AMOUNT", "勝ち", "万円", {EntryRange::Amount, kFixedAmountAmountRefusal}};
inline constexpr EntryWords kLossAmount{"LOSS_AMOUNT", "負け", "万円", {EntryRange::Amount, kFixedAmountAmountRefusal}};
// The two pages, and the histories after each, name the capital each in
// its own word: 資金 of the fixed amount, 資産 of the fixed ratio.
inline constexpr EntryWords kAmountCapital{"CAPITAL", "資金", "万円", {EntryRange::Capital, kFixedAmountCapitalRefusal}};
inline constexpr EntryWords kRatioCapital{"CAPITAL", "資金", "万円", {EntryRange::Capital, kFixedRatioCapitalRefusal}};
inline constexpr EntryWords kRatio{"RATIO", "利益/損失", "", {EntryRange::Amount, kFixedRatioWinRateRefusal}};
inline constexpr EntryWords kBetRate{"BET_RATE", "賭け率", "％", {EntryRange::Percent, kFixedRatioBetRateRefusal}};
inline constexpr EntryWords kStakeBetRate{"BET_RATE", "賭け率", "％",
                                          {EntryRange::StakePercent, kFixedRatioBetRateRefusal}};
inline constexpr EntryWords kThreshold{"THRESHOLD", "破産基準", "万円",
                                       {EntryRange::Threshold, kFixedRatioThresholdRefusal}};
inline constexpr EntryWords kTarget{"TARGET", "目標の破産確率", "％", {EntryRange::Percent, planning::kTargetRefusal}};
// A horizon is a count of bets, or where the form allows it, ever: a
// horizon without end. The forms' words tell the two apart by these kinds.
inline constexpr EntryKind kHorizonOrEverKind{EntryRange::HorizonOrEver, kBetCountRefusal};
inline constexpr EntryKind kBetCountKind{EntryRange::Count, kBetCountRefusal};
inline constexpr EntryWords kBets{"BETS", "賭けの回数", "回", kBetCountKind};
// A count of wins, or with --win-rate a rate: the doubt's own tests decide.
inline constexpr EntryWords kWins{"WINS", "勝ちの回数", "回", {EntryRange::Count, planning::kWinCountRefusal}};
inline constexpr EntryWords kHorizonOrEver{"HORIZON", "賭けの回数", "回", kHorizonOrEverKind};
inline constexpr EntryWords kHorizon{"HORIZON", "賭けの回数", "回", kBetCountKind};
// A goal must lie above the capital, which the goal's answer tests.
inline constexpr EntryWords kGoal{"GOAL", "目標の資金", "万円", {EntryRange::Amount, planning::kGoalRefusal}};
inline constexpr EntryWords kAmountDrawdown{"DRAWDOWN", "ピークからの下落", "万円",
                                            {EntryRange::Amount, planning::kDrawdownRefusal}};
inline constexpr EntryWords kRatioDrawdown{"DRAWDOWN", "ピークからの下落", "％",
                                           {EntryRange::Percent, planning::kDrawdownRefusal}};
inline constexpr EntryWords kHistory{"HISTORY", "取引の記録", "", {EntryRange::HistoryFile, {}}};
inline constexpr EntryWords kMultiples{"HISTORY", "取引の記録（賭け金の倍数）", "", {EntryRange::HistoryFile, {}}};

inline constexpr std::array kAmountPage{kAmountWinRate, kWinAmount, kLossAmount, kAmountCapital};
inline constexpr std::array kRatioPage{kRatioWinRate, kRatio, kBetRate, kRatioCapital, kThreshold};

inline constexpr std::span<const EntryWords> kNone{};
inline constexpr std::array<std::string_view, 0> kNoOptions{};

}  // namespace tovek::questions::entry_words
