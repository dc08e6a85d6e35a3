// SPDX-License-Identifier: MIT
// The fan chart of a trade history: bands of the capital's percentiles
// over the bets, the median as a line, and the ruin threshold as a line.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <string>

#include "plot/chart_painting.h"
#include "plot/fan_chart_data.h"

class QPainter;

namespace tovek::plot {

inline constexpr int kFanWidth = 800;
inline constexpr int kFanHeight = 500;

// Where values land: the x of a count of bets, the y of a capital.
struct FanScale {
  double x_max;
  double y_min, y_max;
  double X(double bets) const;
  double Y(double capital) const;
};
// The capital axis holds every percentile and the ruin threshold.
FanScale FanScaleOf(const FanChart& chart);
QRectF FanArea();

void PaintFanChart(QPainter& painter, const FanChart& chart);

// The bytes of its file, SVG or PNG; empty where it could not be painted.
QByteArray FanChartFile(const FanChart& chart, ChartFormat format);

}  // namespace tovek::plot
