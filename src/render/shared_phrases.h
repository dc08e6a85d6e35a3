// SPDX-License-Identifier: MIT
// The pieces of sentences that answers of time and of histories share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "questions/answer.h"

namespace tovek::render {

// "p％（95％区間 a％～b％、試行N回、シードS", left open for what follows.
std::string SimulatedChance(const planning::Estimate& e, std::uint64_t paths, std::uint64_t seed);

// What an exact program that ran out of work says of the bets it computed.
std::string WorkRanOut(std::uint64_t bets);

// Said where a quantile's search was left open for want of work, as
// WorkRanOut says it of a chance.
inline constexpr std::string_view kQuantileWorkRanOut = "（最大の下落の分位点は計算量の上限で打ち切り、その範囲を示す）";

}  // namespace tovek::render
