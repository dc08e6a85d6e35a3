// SPDX-License-Identifier: MIT
// A chart's target and floor: percentages typed as entries, strictly
// between 0 and 100, checked before any work as an entry is.
#pragma once

#include <optional>
#include <string>

#include "questions/answer.h"
#include "questions/request.h"

namespace tovek::questions {

// The refusal or error of the first of --target and --floor that is not a
// percentage in range; nothing when both are (or are not given).
std::optional<Answer> RefusedChartPercents(const Request& request);

// A checked --target or --floor as the chart draws it.
double ChartPercent(const std::string& text);

}  // namespace tovek::questions
