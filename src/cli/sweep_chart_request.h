// SPDX-License-Identifier: MIT
// --plot for a sweep: the chart's data from the rows, the marks of the
// planning answers, and the chart module that draws it.
#pragma once

#include <string>
#include <vector>

#include "cli/request.h"
#include "cli/sweep.h"

namespace tovek::cli {

// Draws the sweep's chart into options.plot; empty on success, else why not.
std::string DrawSweepChart(const Sweep& sweep, const std::vector<SweepRow>& rows,
                           const RequestOptions& options);

}  // namespace tovek::cli
