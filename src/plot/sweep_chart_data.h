// SPDX-License-Identifier: MIT
// What a sweep's chart shows, without Qt: tovek-calc fills it and hands it
// to the chart module.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovek::plot {

// One value of the varied entry; without bounds where the page refused it
// or failed, and the band breaks there. Lower and Upper in ％.
struct ChartPoint {
  double value;
  bool has_bounds;
  double lower;
  double upper;
};

// A vertical mark at a value of the varied entry, such as the capital or
// the bet rate for the target, or the Kelly rate.
struct ChartMark {
  double value;
  std::string label;  // UTF-8
};

struct SweepChart {
  std::string title;    // the entries in the window's words, UTF-8
  std::string x_title;  // the varied entry and its unit
  bool log_x = false;
  std::vector<ChartPoint> points;
  std::optional<double> target;  // ％, a dashed line
  std::vector<ChartMark> marks;
};

}  // namespace tovek::plot
