// SPDX-License-Identifier: MIT
// The chart of a sweep: the ruin bracket as a band against the varied
// entry, ruin on a logarithmic axis, in the window's words and face.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <string>

#include "plot/chart_painting.h"
#include "plot/plot_interface.h"
#include "plot/sweep_chart_data.h"

class QPainter;

namespace tovek::plot {

// The chart's size in pixels (SVG user units), and the plot area within it.
inline constexpr int kChartWidth = TOVEK_PLOT_CHART_WIDTH;
inline constexpr int kChartHeight = 500;
QRectF PlotArea();

// Where values land: the x of a value of the varied entry, the y of a ruin
// probability in ％ (clipped to the bottom of the axis), and the bottom of
// the ruin axis in ％, a power of ten.
struct ChartScale {
  double x_min, x_max;
  bool log_x;
  double y_bottom;  // ％
  double X(double value) const;
  double Y(double percent) const;
};
ChartScale ScaleOf(const SweepChart& chart);

// Paints the chart on a surface of kChartWidth × kChartHeight.
void PaintSweepChart(QPainter& painter, const SweepChart& chart);

// The bytes of its file, SVG or PNG; empty where it could not be painted.
// Needs a Qt GUI application.
QByteArray SweepChartFile(const SweepChart& chart, ChartFormat format);

}  // namespace tovek::plot
