// SPDX-License-Identifier: MIT
// The title of a fan's chart, which tovek-calc's --plot and the planner's
// chart both give the same fan.
#pragma once

#include <string>
#include <string_view>

#include "questions/answer.h"

namespace tovek::render {

// "取引の記録　trades.csv　12件　資金 100万円　50回まで（再標本化の試行
// 10000回）": the file by its name alone, the capital as typed.
std::string FanChartTitle(const questions::FanAnswer& fan, std::string_view file_name, std::string_view capital);

}  // namespace tovek::render
