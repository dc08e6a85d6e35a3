// SPDX-License-Identifier: MIT
// What a fan chart shows, without Qt: the percentiles of the capital of
// resampled paths against the bets, and the ruin threshold.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tovek::plot {

// The capital's 5th, 25th, 50th, 75th and 95th percentiles after `bets`.
struct FanChartPoint {
  double bets;
  std::array<double, 5> capital;
};

struct FanChart {
  std::string title;  // UTF-8
  std::string x_title = "賭けの回数";
  std::string y_title = "資金（万円）";
  std::vector<FanChartPoint> points;
  double ruin = 0;  // the capital at or below which the trader is ruined
  std::string ruin_label = "破産（資金0万円）";
};

}  // namespace tovek::plot
