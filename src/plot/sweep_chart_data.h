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

// A band at the right edge that the data approach, such as the page's
// bracket of ruin ever beside the curve of ruin within t.
struct ChartReference {
  double lower;  // ％
  double upper;
  std::string label;  // UTF-8
};

struct SweepChart {
  std::string title;    // the entries in the window's words, UTF-8
  std::string x_title;  // the varied entry and its unit
  std::string band_label = "破産確率の範囲（下限〜上限）";  // the legend's words for the band
  bool log_x = false;
  std::vector<ChartPoint> points;
  std::optional<double> target;  // ％, a dashed line
  std::optional<double> floor;   // ％, the bottom of the ruin axis, when the user sets it
  std::optional<ChartReference> reference;
  std::vector<ChartMark> marks;
};

}  // namespace tovek::plot
