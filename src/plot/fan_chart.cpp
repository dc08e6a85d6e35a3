// SPDX-License-Identifier: MIT
#include "plot/fan_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "plot/chart_painting.h"

namespace tovek::plot {
namespace {

// Draws a fan chart with a QPainter: two shaded percentile bands, a median line, a ruin line and a
// legend over labelled axes. FanChartFile hands PaintFanChart to ChartBytes as the painting
// callback. PaintFanChart derives one FanScale from the data and passes it to the painters that
// place values, so the layers line up. The layers rely on their order, since later ones cover
// earlier ones and the clip is set only after the axes.
constexpr double kLeft = 90, kRight = 30, kTop = 56, kBottom = 70;
const QColor kOuter(70, 110, 200, 60);
const QColor kInner(70, 110, 200, 120);
const QColor kMedian(30, 50, 130);

// The band between percentiles `low` and `high` of the points.
void PaintBand(QPainter& p, const FanChart& chart, const FanScale& s, std::size_t low, std::size_t high,
               const QColor& colour) {
  // front() below needs at least one point.
  if (chart.points.empty()) return;
  QPainterPath band;
  band.moveTo(s.X(chart.points.front().bets), s.Y(chart.points.front().capital[high]));
  for (const FanChartPoint& point : chart.points) band.lineTo(s.X(point.bets), s.Y(point.capital[high]));
  // Walking back along the lower percentile makes the outline a closed ring; going forward again
  // would make it cross itself.
  for (auto it = chart.points.rbegin(); it != chart.points.rend(); ++it) band.lineTo(s.X(it->bets), s.Y(it->capital[low]));
  band.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(band);
  // The brush outlives this call: left set, it would fill the median's open path and the legend's
  // frame.
  p.setBrush(Qt::NoBrush);
}

void PaintMedian(QPainter& p, const FanChart& chart, const FanScale& s) {
  QPainterPath line;
  for (std::size_t i = 0; i < chart.points.size(); ++i) {
    // Index 2 is the middle of the five percentiles, the 50th.
    const QPointF at(s.X(chart.points[i].bets), s.Y(chart.points[i].capital[2]));
    if (i == 0) {
      line.moveTo(at);
    } else {
      line.lineTo(at);
    }
  }
  p.setPen(QPen(kMedian, 2));
  p.drawPath(line);
}

void PaintAxes(QPainter& p, const FanChart& chart, const FanScale& s) {
  const QRectF area = FanArea();
  p.setFont(Face(13));
  for (const double v : RoundTicks(s.y_min, s.y_max)) {
    const double y = s.Y(v);
    p.setPen(QPen(kGrid, 1));
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.setPen(Qt::black);
    // The box is 18 high and centred on the grid line, and ends 8 pixels short of the area.
    p.drawText(QRectF(0, y - 9, area.left() - 8, 18), Qt::AlignRight | Qt::AlignVCenter, ValueLabel(v));
  }
  PaintXTicks(p, area, RoundTicks(0, s.x_max), [&](double v) { return s.X(v); });
  PaintFrame(p, area, kFanWidth, Text(chart.title), Text(chart.x_title), Text(chart.y_title));
}

void PaintRuin(QPainter& p, const FanChart& chart, const FanScale& s) {
  const QRectF area = FanArea();
  // FanScaleOf starts its range at the ruin value, so this line falls inside the area.
  const double y = s.Y(chart.ruin);
  p.setPen(QPen(kTarget, 1.5, Qt::DashLine));
  p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
  p.setFont(Face(13));
  p.setPen(kTarget);
  // Above the line, or below it where the line runs along the top.
  const bool below = y - 20 < area.top();
  Label(p, QRectF(area.right() - 306, below ? y + 2 : y - 20, 300, 18),
        Qt::AlignRight | (below ? Qt::AlignTop : Qt::AlignBottom), Text(chart.ruin_label));
}

// The legend at the top left: the fan opens upward and rightward, so the
// corner above the start is the emptiest.
void PaintLegend(QPainter& p) {
  const QRectF area = FanArea();
  p.setFont(Face(12));
  const QString texts[] = {QString::fromUtf8("5〜95パーセンタイル"), QString::fromUtf8("25〜75パーセンタイル"),
                           QString::fromUtf8("中央値")};
  double width = 0;
  // The metrics follow the painter's current font, so the font must be set before measuring.
  // Adding 0.0 makes both arguments of std::max double.
  for (const QString& t : texts) width = std::max(width, p.fontMetrics().horizontalAdvance(t) + 0.0);
  const double row = 17;
  // The 40 extra pixels hold the swatch and gaps (6 + 22 + 6), 4 of slack in the text box and 2 at
  // the right.
  const QRectF box(area.left() + 8, area.top() + 8, width + 40, row * 3 + 8);
  p.fillRect(box, QColor(255, 255, 255, 230));
  p.setPen(QPen(kGrid, 1));
  p.drawRect(box);
  for (int i = 0; i < 3; ++i) {
    const double y = box.top() + 4 + row * i + row / 2;
    const QRectF swatch(box.left() + 6, y - 5, 22, 10);
    if (i == 0) p.fillRect(swatch, kOuter);
    if (i == 1) p.fillRect(swatch, kInner);
    if (i == 2) {
      p.setPen(QPen(kMedian, 2));
      p.drawLine(QPointF(swatch.left(), y), QPointF(swatch.right(), y));
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(swatch.right() + 6, y - row / 2, width + 4, row), Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
  }
}

}  // namespace

QRectF FanArea() { return QRectF(kLeft, kTop, kFanWidth - kLeft - kRight, kFanHeight - kTop - kBottom); }

double FanScale::X(double bets) const {
  const QRectF area = FanArea();
  // With no bets to span, everything lands on the left edge instead of dividing by zero.
  return area.left() + (x_max > 0 ? bets / x_max : 0) * area.width();
}

double FanScale::Y(double capital) const {
  const QRectF area = FanArea();
  // Pixels grow downward, so capital is measured up from the bottom. With a range of -10 to 210,
  // capital 100 gives 430 - 110/220 × 374 = 243. Values outside the range are not clamped.
  return area.bottom() - (capital - y_min) / (y_max - y_min) * area.height();
}

FanScale FanScaleOf(const FanChart& chart) {
  // Starting from the ruin value keeps the range defined even without points.
  FanScale s{0, chart.ruin, chart.ruin};
  for (const FanChartPoint& point : chart.points) {
    s.x_max = std::max(s.x_max, point.bets);
    // Only the first and last percentiles are compared, so capital must be in ascending order.
    s.y_min = std::min(s.y_min, point.capital.front());
    s.y_max = std::max(s.y_max, point.capital.back());
  }
  // A margin of a twentieth above and below, and some height always.
  const double margin = std::max((s.y_max - s.y_min) / 20, 1e-9 * std::max(1.0, std::fabs(s.y_max)));
  // Values from 0 to 200 give a margin of 10, so the axis runs from -10 to 210. If all are 0, the
  // margin is 1e-9, which keeps Y from dividing by zero.
  s.y_min -= margin;
  s.y_max += margin;
  return s;
}

void PaintFanChart(QPainter& p, const FanChart& chart) {
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(0, 0, kFanWidth, kFanHeight), Qt::white);
  const FanScale scale = FanScaleOf(chart);
  PaintAxes(p, chart, scale);
  // Tick labels and titles lie outside the area, so clipping before PaintAxes would cut them off.
  p.setClipRect(FanArea());
  // The wide band goes first: both colours are translucent, and the inner one deepens where it
  // overlaps.
  PaintBand(p, chart, scale, 0, 4, kOuter);
  PaintBand(p, chart, scale, 1, 3, kInner);
  PaintMedian(p, chart, scale);
  PaintRuin(p, chart, scale);
  PaintLegend(p);
}

QByteArray FanChartFile(const FanChart& chart, ChartFormat format) {
  return ChartBytes(format, chart.title, "資金のパーセンタイル（tovek-calc fan）", kFanWidth, kFanHeight,
                    [&](QPainter& painter) { PaintFanChart(painter, chart); });
}

}  // namespace tovek::plot
