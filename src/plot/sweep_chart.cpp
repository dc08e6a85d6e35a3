// SPDX-License-Identifier: MIT
#include "plot/sweep_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "plot/chart_painting.h"

namespace tovek::plot {
namespace {

constexpr double kLeft = 90, kRight = 30, kTop = 56, kBottom = 70;

// One notation for every decade: 10², 10⁰, 10⁻⁶, with the percent sign.
QString DecadeLabel(int exponent) {
  static const char* const kSuperscript[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  QString text = QStringLiteral("10");
  if (exponent < 0) text += QString::fromUtf8("⁻");
  for (const QChar digit : QString::number(std::abs(exponent))) {
    text += QString::fromUtf8(kSuperscript[digit.digitValue()]);
  }
  return text + QString::fromUtf8("％");
}

void PaintAxes(QPainter& p, const SweepChart& chart, const ChartScale& s) {
  const QRectF area = PlotArea();
  p.setFont(Face(13));
  // Ruin: a line at each decade, labelled every one, or every second when
  // there are more than ten.
  const int top = 2, bottom = static_cast<int>(std::lround(std::log10(s.y_bottom)));
  const int every = top - bottom > 10 ? 2 : 1;
  for (int e = top; e >= bottom; --e) {
    const double y = s.Y(std::pow(10.0, e));
    p.setPen(QPen(kGrid, 1));
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    if ((top - e) % every == 0) {
      p.setPen(Qt::black);
      p.drawText(QRectF(0, y - 9, area.left() - 8, 18), Qt::AlignRight | Qt::AlignVCenter, DecadeLabel(e));
    }
  }
  // The varied entry: five ticks, or the decades of a logarithmic range,
  // every k-th of them where there are more than a dozen.
  std::vector<double> ticks;
  if (s.log_x && s.x_max > s.x_min && s.x_min > 0 && std::isfinite(s.x_max)) {
    const double first = std::floor(std::log10(s.x_min)), last = std::ceil(std::log10(s.x_max));
    constexpr double kMostDecadeTicks = 12;
    const double stride = std::max(1.0, std::ceil((last - first + 1) / kMostDecadeTicks));
    for (double e = std::ceil(first / stride) * stride; e <= last; e += stride) {
      const double v = std::pow(10.0, e);
      if (v >= s.x_min * (1 - 1e-9) && v <= s.x_max * (1 + 1e-9)) ticks.push_back(v);
    }
  }
  if (ticks.size() < 2) ticks = RoundTicks(s.x_min, s.x_max);
  PaintXTicks(p, area, ticks, [&](double v) { return s.X(v); });
  PaintFrame(p, area, kChartWidth, Text(chart.title), Text(chart.x_title), QString::fromUtf8("破産確率（％）"));
}

// The band between Lower and Upper, broken where the page gave no bounds.
void PaintBand(QPainter& p, const SweepChart& chart, const ChartScale& s) {
  std::size_t i = 0;
  while (i < chart.points.size()) {
    if (!chart.points[i].has_bounds) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < chart.points.size() && chart.points[end].has_bounds) ++end;
    QPainterPath band;
    band.moveTo(s.X(chart.points[i].value), s.Y(chart.points[i].upper));
    for (std::size_t k = i + 1; k < end; ++k) band.lineTo(s.X(chart.points[k].value), s.Y(chart.points[k].upper));
    for (std::size_t k = end; k-- > i;) band.lineTo(s.X(chart.points[k].value), s.Y(chart.points[k].lower));
    band.closeSubpath();
    p.setPen(QPen(kBandEdge, 1.5));
    p.setBrush(kBand);
    p.drawPath(band);
    i = end;
  }
  p.setBrush(Qt::NoBrush);
}

// Where a value lies below the floor, a red tick on the bottom edge: the
// band stands there at the floor, not at its value.
void PaintBelowFloor(QPainter& p, const SweepChart& chart, const ChartScale& s) {
  const QRectF area = PlotArea();
  p.setPen(QPen(kTarget, 2));
  for (const ChartPoint& point : chart.points) {
    if (!point.has_bounds || !(point.lower < s.y_bottom)) continue;
    const double x = s.X(point.value);
    p.drawLine(QPointF(x, area.bottom() - 5), QPointF(x, area.bottom()));
  }
}

// The page's bracket of ruin ever, or another band the data approach, at
// the right edge.
void PaintReference(QPainter& p, const SweepChart& chart, const ChartScale& s) {
  if (!chart.reference) return;
  const QRectF area = PlotArea();
  const double top = s.Y(chart.reference->upper), bottom = s.Y(chart.reference->lower);
  const QRectF strip(area.right() - 14, top, 14, std::max(2.0, bottom - top));
  p.fillRect(strip, kMark);
  p.setPen(QPen(kMark, 1, Qt::DotLine));
  p.drawLine(QPointF(area.left(), top), QPointF(area.right(), top));
}

// How much of the band a box would hide: the points inside its columns
// whose band crosses its rows.
int Covered(const SweepChart& chart, const ChartScale& s, const QRectF& box) {
  int covered = 0;
  for (const ChartPoint& point : chart.points) {
    if (!point.has_bounds) continue;
    const double x = s.X(point.value);
    if (x < box.left() || x > box.right()) continue;
    if (s.Y(point.upper) <= box.bottom() && s.Y(point.lower) >= box.top()) ++covered;
  }
  return covered;
}

// What the band, the line and the marks mean, in the corner of the plot
// where it hides least of the band.
void PaintLegend(QPainter& p, const SweepChart& chart, const ChartScale& s) {
  const QRectF area = PlotArea();
  p.setFont(Face(12));
  struct Entry {
    int kind;  // 0 band, 1 target, 2 reference, 3 below the floor
    QString text;
  };
  std::vector<Entry> entries{{0, Text(chart.band_label)}};
  if (chart.target) entries.push_back({1, QString::fromUtf8("目標")});
  if (chart.reference) entries.push_back({2, Text(chart.reference->label)});
  entries.push_back({3, QString::fromUtf8("下端未満（下端に表示）")});
  double width = 0;
  for (const Entry& e : entries) width = std::max(width, p.fontMetrics().horizontalAdvance(e.text) + 0.0);
  const double row = 17, box_width = width + 40, box_height = row * static_cast<double>(entries.size()) + 8;
  QRectF box;
  int least = -1;
  for (const bool right : {false, true}) {
    for (const bool top : {false, true}) {
      const QRectF candidate(right ? area.right() - box_width - 22 : area.left() + 8,
                             top ? area.top() + 8 : area.bottom() - box_height - 10, box_width, box_height);
      const int covered = Covered(chart, s, candidate);
      if (least < 0 || covered < least) {
        least = covered;
        box = candidate;
      }
    }
  }
  p.fillRect(box, QColor(255, 255, 255, 230));
  p.setPen(QPen(kGrid, 1));
  p.drawRect(box);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const double y = box.top() + 4 + row * static_cast<double>(i) + row / 2;
    const QRectF swatch(box.left() + 6, y - 5, 22, 10);
    switch (entries[i].kind) {
      case 0: p.fillRect(swatch, kBand); p.setPen(QPen(kBandEdge, 1)); p.drawRect(swatch); break;
      case 1: p.setPen(QPen(kTarget, 1.5, Qt::DashLine)); p.drawLine(QPointF(swatch.left(), y), QPointF(swatch.right(), y)); break;
      case 2: p.fillRect(QRectF(swatch.right() - 8, y - 5, 8, 10), kMark); break;
      default: p.setPen(QPen(kTarget, 2)); p.drawLine(QPointF(swatch.center().x(), y - 5), QPointF(swatch.center().x(), y + 5)); break;
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(swatch.right() + 6, y - row / 2, width + 4, row), Qt::AlignLeft | Qt::AlignVCenter, entries[i].text);
  }
}

void PaintTargetAndMarks(QPainter& p, const SweepChart& chart, const ChartScale& s) {
  const QRectF area = PlotArea();
  p.setFont(Face(13));
  if (chart.target) {
    const double y = s.Y(*chart.target);
    p.setPen(QPen(kTarget, 1.5, Qt::DashLine));
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    // Above the line, or below it where the line runs along the top.
    const bool below = y - 20 < area.top();
    Label(p, QRectF(area.left() + 6, below ? y + 2 : y - 20, 300, 18),
          Qt::AlignLeft | (below ? Qt::AlignTop : Qt::AlignBottom),
          QString::fromUtf8("目標 ") + QString::number(*chart.target, 'g', 6) + QString::fromUtf8("％"));
  }
  // Below the band's usual top, where ruin is near 100 ％.
  double label_y = area.top() + area.height() * 0.55;
  for (const ChartMark& mark : chart.marks) {
    if (mark.value < s.x_min || mark.value > s.x_max) continue;
    const double x = s.X(mark.value);
    p.setPen(QPen(kMark, 1.5, Qt::DotLine));
    p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    p.setPen(kMark);
    const bool left = x > area.center().x();
    Label(p, QRectF(left ? x - 306 : x + 6, label_y, 300, 18),
          (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, Text(mark.label));
    label_y += 20;
  }
}

}  // namespace

QRectF PlotArea() {
  return QRectF(kLeft, kTop, kChartWidth - kLeft - kRight, kChartHeight - kTop - kBottom);
}

double ChartScale::X(double value) const {
  const QRectF area = PlotArea();
  if (x_max <= x_min) return area.center().x();
  const double share = log_x ? std::log(value / x_min) / std::log(x_max / x_min)
                             : (value - x_min) / (x_max - x_min);
  return area.left() + share * area.width();
}

double ChartScale::Y(double percent) const {
  const QRectF area = PlotArea();
  const double clipped = std::clamp(percent, y_bottom, 100.0);
  const double share = std::log10(100.0 / clipped) / std::log10(100.0 / y_bottom);
  return area.top() + share * area.height();
}

ChartScale ScaleOf(const SweepChart& chart) {
  ChartScale s{0, 1, chart.log_x, 1e-3};
  bool any = false;
  double smallest = 100;
  for (const ChartPoint& point : chart.points) {
    s.x_min = any ? std::min(s.x_min, point.value) : point.value;
    s.x_max = any ? std::max(s.x_max, point.value) : point.value;
    any = true;
    if (!point.has_bounds) continue;
    for (const double v : {point.lower, point.upper}) {
      if (v > 0) smallest = std::min(smallest, v);
    }
  }
  // The floor where decisions are made: four decades below the target, or
  // 10^-6 ％ without one, unless the user sets it; never lower than a
  // decade below the smallest value shown, and at least three decades.
  const double decision = chart.floor ? *chart.floor : chart.target && *chart.target > 0 ? *chart.target * 1e-4 : 1e-6;
  const double floor = std::max(decision, smallest);
  const double bottom = std::floor(std::log10(floor) + 1e-9) - (!chart.floor && floor == smallest ? 1 : 0);
  s.y_bottom = std::pow(10.0, std::min(bottom, -1.0));
  if (s.y_bottom < 1e-300) s.y_bottom = 1e-300;
  return s;
}

void PaintSweepChart(QPainter& p, const SweepChart& chart) {
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(0, 0, kChartWidth, kChartHeight), Qt::white);
  const ChartScale scale = ScaleOf(chart);
  PaintAxes(p, chart, scale);
  p.setClipRect(PlotArea());
  PaintBand(p, chart, scale);
  PaintReference(p, chart, scale);
  PaintBelowFloor(p, chart, scale);
  PaintTargetAndMarks(p, chart, scale);
  PaintLegend(p, chart, scale);
}

QByteArray SweepChartFile(const SweepChart& chart, ChartFormat format) {
  return ChartBytes(format, chart.title, "破産確率の範囲（tovek-calc sweep）", kChartWidth, kChartHeight,
                    [&](QPainter& painter) { PaintSweepChart(painter, chart); });
}

}  // namespace tovek::plot
