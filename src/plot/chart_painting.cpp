// SPDX-License-Identifier: MIT
#include "plot/chart_painting.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

namespace tovek::plot {

// Draws a chart's ticks, labels and frame and returns the picture as SVG or PNG bytes. ChartBytes
// owns the device and the painter and lends the painter to the caller's callback, so one painting
// routine serves both formats. RoundTicks picks values that PaintXTicks can place through the
// caller's mapping to pixels. Pens and fonts set by the helpers mostly stay on the painter, so the
// order of calls shows in the result.
QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QFont Face(int pixels) {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(pixels);
  return font;
}

QString ValueLabel(double value) { return QString::number(value, 'g', 6); }

std::vector<double> RoundTicks(double from, double to) {
  if (!(to > from)) return {from};
  // From 3 to 47, rough is 8.8 and power 1, so the step is 10 and the ticks are 10, 20, 30 and 40.
  const double rough = (to - from) / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= rough) {
      step = m * power;
      break;
    }
  }
  // Counted, not summed: where the range is a few units of the last place
  // of its ends, adding the step would not move the value.
  constexpr int kMostTicks = 12;
  // The slack of 10^-9 of a step keeps an end that rounding has pushed just past its multiple.
  const double first = std::ceil(from / step - 1e-9);
  std::vector<double> ticks;
  for (int k = 0; k < kMostTicks; ++k) {
    const double v = (first + k) * step;
    if (v > to + step * 1e-9) break;
    ticks.push_back(std::fabs(v) < step * 1e-9 ? 0 : v);
  }
  if (ticks.empty()) ticks.push_back(from);
  return ticks;
}

void Label(QPainter& p, const QRectF& box, Qt::Alignment alignment, const QString& text) {
  // QPainter takes the flags as an int; the alignment's bits all fit.
  const int flags = static_cast<int>(alignment.toInt());
  // The white box hides whatever was drawn before, so labels go on after the lines they cross.
  const QRectF used = p.boundingRect(box, flags, text).adjusted(-2, 0, 2, 0);
  p.fillRect(used, Qt::white);
  p.drawText(box, flags, text);
}

void PaintXTicks(QPainter& p, const QRectF& area, const std::vector<double>& ticks,
                 const std::function<double(double)>& x) {
  for (const double v : ticks) {
    const double at = x(v);
    p.setPen(QPen(kGrid, 1));
    p.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom()));
    // The grid pen would otherwise colour the number too.
    p.setPen(Qt::black);
    p.drawText(QRectF(at - 50, area.bottom() + 4, 100, 18), Qt::AlignHCenter | Qt::AlignTop, ValueLabel(v));
  }
}

void PaintFrame(QPainter& p, const QRectF& area, int width, const QString& title, const QString& x_title,
                const QString& y_title) {
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(area);
  p.setFont(Face(15));
  p.drawText(QRectF(area.left(), area.bottom() + 30, area.width(), 22), Qt::AlignHCenter, x_title);
  p.save();
  // With the origin at mid-height and the axes turned, a box centred on zero and as wide as the
  // area is high reads upwards.
  p.translate(18, area.center().y());
  p.rotate(-90);
  p.drawText(QRectF(-area.height() / 2, -11, area.height(), 22), Qt::AlignHCenter, y_title);
  p.restore();
  p.setFont(Face(16));
  p.drawText(QRectF(0, 12, width, 24), Qt::AlignHCenter, title);
}

QByteArray ChartBytes(ChartFormat format, const std::string& title, const std::string& description, int width,
                      int height, const std::function<void(QPainter&)>& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  bool drawn = false;
  if (format == ChartFormat::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setTitle(Text(title));
    svg.setDescription(Text(description));
    QPainter painter;
    drawn = painter.begin(&svg);
    if (drawn) {
      paint(painter);
      // Ending the painter writes out the SVG, so it must come before the buffer closes.
      drawn = painter.end();
    }
  } else {
    // A new QImage has undefined pixels: `paint` must fill the background itself.
    QImage image(width, height, QImage::Format_RGB32);
    {
      QPainter painter(&image);
      paint(painter);
    }
    drawn = image.save(&buffer, "PNG");
  }
  buffer.close();
  return drawn ? bytes : QByteArray();
}

}  // namespace tovek::plot
