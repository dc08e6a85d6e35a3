// SPDX-License-Identifier: MIT
// The words of a sweep's chart, from the description: its title, the page
// and its entries with the varied one as its range, and the axis of the
// varied entry. tovek-calc's --plot and the planner's chart both say them.
#pragma once

#include <string>

#include "questions/sweep.h"

namespace tovek::render {

// "定額　勝率 60％　勝ち 10万円　負け 10万円　資金 100〜300万円", and the
// varied entry's label with its unit.
std::string ChartTitle(const questions::SweepPlan& plan);
std::string ChartXTitle(const questions::SweepPlan& plan);

}  // namespace tovek::render
