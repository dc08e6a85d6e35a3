// SPDX-License-Identifier: MIT
// What every chart paints alike: the window's face, round ticks, labels
// that stay readable, the colours, and the bytes of its file.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace tovek::plot {

inline const QColor kBand(70, 110, 200, 110);
inline const QColor kBandEdge(40, 70, 160);
inline const QColor kTarget(200, 40, 40);
inline const QColor kMark(30, 130, 60);
inline const QColor kGrid(225, 225, 225);

QString Text(const std::string& utf8);

// IPA P Gothic, the window's face, at a size in pixels.
QFont Face(int pixels);

// A value of an axis in six digits at most.
QString ValueLabel(double value);

// Ticks at round values, steps of 1, 2 or 5 times a power of ten, four to
// ten of them across the range, at most twelve.
std::vector<double> RoundTicks(double from, double to);

// A label on a white ground, so that it stays readable over the lines
// behind it.
void Label(QPainter& p, const QRectF& box, Qt::Alignment alignment, const QString& text);

// The x axis's ticks, each a grid line and a label below the area, with
// `x` placing a value.
void PaintXTicks(QPainter& p, const QRectF& area, const std::vector<double>& ticks,
                 const std::function<double(double)>& x);

// The frame of the area, the axes' titles and the chart's title above, on
// a chart `width` wide.
void PaintFrame(QPainter& p, const QRectF& area, int width, const QString& title, const QString& x_title,
                const QString& y_title);

// A chart's file: SVG or PNG, as the program chose by its name.
enum class ChartFormat { Svg, Png };

// Paints a chart of `width` × `height` as the bytes of its file, for the
// program to write; empty where it could not be painted.
QByteArray ChartBytes(ChartFormat format, const std::string& title, const std::string& description, int width,
                      int height, const std::function<void(QPainter&)>& paint);

}  // namespace tovek::plot
