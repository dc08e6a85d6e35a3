// SPDX-License-Identifier: MIT
// A fan of resampled paths as a TSV table, which the planner saves as CSV
// beside the fan's chart.
#pragma once

#include <string>
#include <string_view>

#include "questions/answer.h"

namespace tovek::render {

// After each count of bets, the capital's 5th, 25th, 50th, 75th and 95th
// percentiles in 万円, with all their digits and ".", as tovek-calc fan
// --json gives the last of them.
inline constexpr std::string_view kFanTableHeader = "bets\tcapital_p5\tcapital_p25\tcapital_p50\tcapital_p75\tcapital_p95";
// The header and one line for each point of the fan.
std::string FanTable(const questions::FanAnswer& fan);

}  // namespace tovek::render
