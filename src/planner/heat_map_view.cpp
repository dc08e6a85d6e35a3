// SPDX-License-Identifier: MIT
#include "planner/heat_map_view.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>

#include "planner/chart_export.h"
#include "planner/qt_text.h"

namespace tovek::planner {
namespace {

// Draws a grid of upper bounds on the probability of ruin as a coloured map and lets mouse and
// arrow keys point at its cells. SetGrid stores the grid; paintEvent and SavePicture both go
// through Paint, which has FrameOf divide the size into cells and legend and then draws cells,
// axes and legend. CellAt and CellRect measure with the same FrameOf, so pointing agrees with what
// is drawn. Mouse moves, leaving the widget and the arrow keys end in Hover, which moves the
// hovered place, announces it and asks for a repaint.
const questions::EntryWords& EntryOf(const HeatMapGrid& grid, std::size_t entry) {
  return questions::PageEntries(grid.model)[entry];
}

QString AxisTitle(const questions::EntryWords& entry) {
  const QString label = FromView(entry.label);
  // An entry without a unit keeps its bare label, as empty brackets would follow it otherwise.
  return entry.unit.empty() ? label : label + QStringLiteral("（") + FromView(entry.unit) + QStringLiteral("）");
}

QString ValueWithUnit(const questions::EntryWords& entry, const std::string& value) {
  return FromView(entry.label) + QLatin1Char(' ') + QString::fromStdString(value) + FromView(entry.unit);
}

// Yellow for ruin below 10^-12, through orange, to dark red for ruin
// certain: a sequential scale that stays readable in grey.
struct Stop {
  double at;
  QColor colour;
};
// ColourAt and the legend's gradient share these stops, so a change here moves both. They must
// ascend from 0 to 1, because ColourAt searches upward and divides by the distance between
// neighbours.
const std::array<Stop, 5>& Stops() {
  static const std::array<Stop, 5> stops{{{0.0, QColor(0xff, 0xff, 0xcc)},
                                           {0.25, QColor(0xfe, 0xd9, 0x76)},
                                           {0.5, QColor(0xfd, 0x8d, 0x3c)},
                                           {0.75, QColor(0xe3, 0x1a, 0x1c)},
                                           {1.0, QColor(0x80, 0x00, 0x26)}}};
  return stops;
}

// Where an upper bound lies on the scale, 0 at 10^-12 and below, 1 at 1.
double ScaleOf(long double upper) {
  // Zero has no logarithm to place on the scale, and the negated test sends a NaN the same way,
  // which `upper <= 0` would let through.
  if (!(upper > 0)) return 0;
  // A bound of 10^-6 gives (-6 + 12) / 12 = 0.5, and 10^-3 gives 0.75. One of 10^-15 gives -0.25,
  // which the clamp raises to 0.
  const double exponent = static_cast<double>(std::log10(upper));
  return std::clamp((exponent - kLeastRuinExponent) / -kLeastRuinExponent, 0.0, 1.0);
}

// Finds the first stop at or above `at` and blends linearly from the one below it. For 0.6 that is
// the stretch from 0.5 to 0.75, so t = 0.1 / 0.25 = 0.4 and red goes from 253 towards 227, to
// about 242.6. The search starts at the second stop so that a lower neighbour exists.
QColor ColourAt(double at) {
  const auto& stops = Stops();
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (at <= stops[i].at) {
      const double t = (at - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
      const QColor& a = stops[i - 1].colour;
      const QColor& b = stops[i].colour;
      return QColor::fromRgbF(static_cast<float>(a.redF() + t * (b.redF() - a.redF())),
                              static_cast<float>(a.greenF() + t * (b.greenF() - a.greenF())),
                              static_cast<float>(a.blueF() + t * (b.blueF() - a.blueF())));
    }
  }
  return stops.back().colour;
}

// The flat grey goes first because the pattern brush paints just its lines and leaves the gaps as
// they were. The cells and the legend's swatch share this, so the two look alike.
void PaintRefused(QPainter& painter, const QRectF& rect) {
  painter.fillRect(rect, QColor(0xd9, 0xd9, 0xd9));
  painter.fillRect(rect, QBrush(QColor(0x7f, 0x7f, 0x7f), Qt::BDiagPattern));
}

// Takes zero or a negative exponent: the minus sign is part of the literal and the digits come
// from the negated number. For -12 the digits 1 and 2 pick their superscripts, giving 10⁻¹².
QString PowerOfTenText(int exponent) {
  if (exponent == 0) return QStringLiteral("1");
  static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  QString text = QStringLiteral("10⁻");
  for (const QChar digit : QString::number(-exponent)) text += superscripts[digit.digitValue()];
  return text;
}

const QString& LegendTitle() {
  static const QString title = QStringLiteral("破産確率の上限");
  return title;
}
const QString& RefusedTitle() {
  static const QString title = QStringLiteral("答えなし");
  return title;
}

// Every how many values a tick is labelled, the user's among them.
std::size_t TickEvery(std::size_t count) { return std::max<std::size_t>(1, (count + 5) / 6); }

// FrameOf reserves the margins with these two sizes and the painting methods place their texts and
// the bar with them, so both sides must change together.
constexpr qreal kGap = 8;
constexpr qreal kBarWidth = 14;

}  // namespace

HeatMapView::HeatMapView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("heat_map"));
  setAccessibleName(QStringLiteral("感度の表"));
  // Without tracking, Qt reports mouse moves only while a button is held, and hovering would show
  // nothing.
  setMouseTracking(true);
  // The arrow keys reach keyPressEvent only when the widget can take the focus, here by Tab or by
  // a click.
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void HeatMapView::SetGrid(HeatMapGrid grid) {
  grid_ = std::move(grid);
  // The old place may lie outside the new grid, whose values would then be indexed past their end.
  // It is reset here directly, so HoverChanged is not emitted.
  hovered_.reset();
  setAccessibleDescription(QString());
  update();
}

QSize HeatMapView::sizeHint() const { return {640, 520}; }
QSize HeatMapView::minimumSizeHint() const { return {360, 300}; }

// Takes the margins from the font and the grid's own values and gives the cells what remains. It
// depends on the size passed in, so a picture and the widget at the same size get the same layout.
HeatMapView::Frame HeatMapView::FrameOf(QSizeF size) const {
  const QFontMetricsF metrics(font());
  const qreal line = metrics.height();
  qreal tick_width = metrics.horizontalAdvance(QStringLiteral("0"));
  for (const std::string& value : grid_.vertical_values) {
    tick_width = std::max(tick_width, metrics.horizontalAdvance(QString::fromStdString(value)));
  }
  // The widest of three things decides: the bar with its longest power of ten, the title above it,
  // and the swatch with its words.
  const qreal legend_width =
      std::max({kBarWidth + kGap / 2 + metrics.horizontalAdvance(PowerOfTenText(kLeastRuinExponent)),
                metrics.horizontalAdvance(LegendTitle()), kBarWidth + kGap / 2 + metrics.horizontalAdvance(RefusedTitle())});
  // From the edge inwards: gap, rotated title, gap, numbers, gap. With a line of 16 and numbers 30
  // wide that is 8 + 16 + 8 + 30 + 8 = 70. PaintAxes relies on this order, as it does on the two
  // lines counted in `bottom`.
  const qreal left = kGap + line + kGap + tick_width + kGap;
  const qreal top = kGap + line + kGap;
  const qreal right = kGap * 2 + legend_width + kGap * 2;
  const qreal bottom = kGap / 2 + line + kGap / 2 + line + kGap;
  // A widget smaller than its margins still gets cells of one pixel, so CellAt does not divide by
  // zero.
  const QRectF cells(left, top, std::max<qreal>(1, size.width() - left - right),
                     std::max<qreal>(1, size.height() - top - bottom));
  const QRectF legend(cells.right() + kGap * 2, top, legend_width, cells.height());
  return {cells, legend};
}

std::optional<HeatMapPlace> HeatMapView::CellAt(QPointF point) const {
  if (grid_.Empty()) return std::nullopt;
  const QRectF cells = FrameOf(size()).cells;
  if (!cells.contains(point)) return std::nullopt;
  const std::size_t columns = grid_.horizontal_values.size(), rows = grid_.vertical_values.size();
  // The share of the width, times the columns, cut to a whole number: 100 pixels into 480 with 24
  // columns is column 5. Rows are counted likewise, but up from the bottom edge.
  const auto column = static_cast<std::size_t>((point.x() - cells.left()) / cells.width() * static_cast<qreal>(columns));
  const auto from_bottom = static_cast<std::size_t>((cells.bottom() - point.y()) / cells.height() * static_cast<qreal>(rows));
  // A QRectF contains its own edges, so a point on the right or top edge counts one too many. The
  // minimum brings it back to the last cell.
  return HeatMapPlace{std::min(from_bottom, rows - 1), std::min(column, columns - 1)};
}

namespace {

// A cell's rectangle in `cells`, its edges shared with its neighbours'.
QRectF RectIn(const QRectF& cells, std::size_t rows, std::size_t columns, HeatMapPlace place) {
  const qreal w = cells.width() / static_cast<qreal>(columns), h = cells.height() / static_cast<qreal>(rows);
  const qreal left = cells.left() + w * static_cast<qreal>(place.column);
  // Row 0 lies at the bottom although y grows downwards. With three rows in a height of 300 from y
  // = 0, row 0 spans 200 to 300 and row 2 spans 0 to 100.
  const qreal bottom = cells.bottom() - h * static_cast<qreal>(place.row);
  return QRectF(QPointF(left, bottom - h), QPointF(left + w, bottom));
}

}  // namespace

QRectF HeatMapView::CellRect(HeatMapPlace place) const {
  return RectIn(FrameOf(size()).cells, grid_.vertical_values.size(), grid_.horizontal_values.size(), place);
}

// An empty grid gives an empty text. Otherwise the place must lie inside the grid, as `at` throws
// for a value beyond it.
QString HeatMapView::CellDescription(HeatMapPlace place) const {
  if (grid_.Empty()) return {};
  return ValueWithUnit(EntryOf(grid_, grid_.vertical), grid_.vertical_values.at(place.row)) + QStringLiteral("、") +
         ValueWithUnit(EntryOf(grid_, grid_.horizontal), grid_.horizontal_values.at(place.column)) +
         QStringLiteral("：") + QString::fromStdString(grid_.At(place.row, place.column).text);
}

void HeatMapView::Paint(QPainter& painter, QSizeF size) const {
  // Filled before the test for an empty grid, so that an empty map is a white area rather than
  // whatever was there.
  painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
  if (grid_.Empty()) return;
  // FrameOf measured the margins with the widget's font; text drawn in another could outgrow them.
  painter.setFont(font());
  const Frame frame = FrameOf(size);
  PaintCells(painter, frame);
  PaintAxes(painter, frame);
  PaintLegend(painter, frame);
}

void HeatMapView::PaintCells(QPainter& painter, const Frame& frame) const {
  const std::size_t rows = grid_.vertical_values.size(), columns = grid_.horizontal_values.size();
  // Cell edges mostly fall between pixels, and smoothing them would let the white beneath show as
  // thin seams between neighbours. The outlines below turn it on again.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < columns; ++c) {
      const QRectF rect = RectIn(frame.cells, rows, columns, {r, c});
      const HeatMapCell& cell = grid_.At(r, c);
      if (cell.has_bounds) {
        painter.fillRect(rect, ColourAt(ScaleOf(cell.upper)));
      } else {
        PaintRefused(painter, rect);
      }
    }
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  const QRectF point = RectIn(frame.cells, rows, columns, {grid_.point_row, grid_.point_column});
  painter.setPen(QPen(Qt::black, 2.5));
  // Half of the 2.5 pen is 1.25, so the black line stays inside the user's cell. The white one at
  // 3 covers 2.5 to 3.5, just within it, and one of the two stands out on light and dark cells
  // alike.
  painter.drawRect(point.adjusted(1.25, 1.25, -1.25, -1.25));
  painter.setPen(QPen(Qt::white, 1));
  painter.drawRect(point.adjusted(3, 3, -3, -3));
  // Drawn after the user's point, so that hovering over that very cell still shows.
  if (hovered_) {
    painter.setPen(QPen(QColor(0x1a, 0x4f, 0xd6), 2));
    painter.drawRect(RectIn(frame.cells, rows, columns, *hovered_).adjusted(1, 1, -1, -1));
  }
  painter.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(0x60, 0x60, 0x60), hasFocus() ? 2 : 1));
  painter.drawRect(frame.cells);
}

void HeatMapView::PaintAxes(QPainter& painter, const Frame& frame) const {
  const QFontMetricsF metrics(font());
  const qreal line = metrics.height();
  const QRectF& cells = frame.cells;
  const std::size_t rows = grid_.vertical_values.size(), columns = grid_.horizontal_values.size();
  painter.setPen(Qt::black);
  const std::size_t across = TickEvery(columns);
  // Starting at the remainder puts the user's column among the labelled ones. With 24 columns a
  // label comes every (24 + 5) / 6 = 4, and a point in column 13 starts at 1: 1, 5, 9, 13, 17, 21.
  for (std::size_t c = grid_.point_column % across; c < columns; c += across) {
    const QRectF cell = RectIn(cells, rows, columns, {0, c});
    const QRectF text(cell.center().x() - 40, cells.bottom() + kGap / 2, 80, line);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(grid_.horizontal_values[c]));
  }
  const std::size_t down = TickEvery(rows);
  for (std::size_t r = grid_.point_row % down; r < rows; r += down) {
    const QRectF cell = RectIn(cells, rows, columns, {r, 0});
    const QRectF text(0, cell.center().y() - line / 2, cells.left() - kGap, line);
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(grid_.vertical_values[r]));
  }
  painter.drawText(QRectF(cells.left(), cells.bottom() + kGap / 2 + line + kGap / 2, cells.width(), line),
                   Qt::AlignHCenter | Qt::AlignTop, AxisTitle(EntryOf(grid_, grid_.horizontal)));
  // After the turn x runs up the screen and y to the right, so a rectangle from minus half the
  // height centres the title on the cells. Without the restore, the legend would be drawn turned
  // as well.
  painter.save();
  painter.translate(kGap, cells.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-cells.height() / 2, 0, cells.height(), line), Qt::AlignHCenter | Qt::AlignTop,
                   AxisTitle(EntryOf(grid_, grid_.vertical)));
  painter.restore();
}

void HeatMapView::PaintLegend(QPainter& painter, const Frame& frame) const {
  const QFontMetricsF metrics(font());
  const qreal line = metrics.height();
  const QRectF& legend = frame.legend;
  painter.setPen(Qt::black);
  painter.drawText(QRectF(legend.left(), legend.top() - kGap - line, legend.width() + kGap, line),
                   Qt::AlignLeft | Qt::AlignBottom, LegendTitle());
  // The bar leaves room beneath it for the swatch of a refused cell.
  const QRectF bar(legend.left(), legend.top(), kBarWidth, std::max<qreal>(1, legend.height() - 2 * line - kGap));
  // Runs from bottom to top, so that stop 0, the least ruin, lies at the foot of the bar.
  QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
  for (const Stop& stop : Stops()) gradient.setColorAt(stop.at, stop.colour);
  painter.fillRect(bar, gradient);
  painter.setPen(QColor(0x60, 0x60, 0x60));
  painter.drawRect(bar);
  painter.setPen(Qt::black);
  for (int exponent = 0; exponent >= kLeastRuinExponent; exponent -= 3) {
    // For -3 the tick stands 9/12 of the height above the foot. The height is multiplied in first,
    // which keeps the sum in floating point; the two integers divided alone would give 0.
    const qreal y = bar.bottom() - bar.height() * (exponent - kLeastRuinExponent) / -kLeastRuinExponent;
    painter.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + kGap / 2, y));
    painter.drawText(QRectF(bar.right() + kGap / 2 + 2, y - line / 2, legend.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, PowerOfTenText(exponent));
  }
  // The bar ends two lines and a gap above the legend's foot. The swatch takes the last line, and
  // the rest clears the lower half of the bar's lowest label.
  const QRectF swatch(bar.left(), legend.bottom() - line, kBarWidth, line);
  PaintRefused(painter, swatch);
  painter.drawText(QRectF(swatch.right() + kGap / 2 + 2, swatch.top(), legend.width(), line),
                   Qt::AlignLeft | Qt::AlignVCenter, RefusedTitle());
}

void HeatMapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The greying below is not part of Paint, so SavePicture, which calls Paint itself, writes the
  // full colours.
  Paint(painter, size());
  // A map that is not the entries' as they stand stays, greyed.
  if (!isEnabled()) painter.fillRect(rect(), QColor(255, 255, 255, 150));
}

void HeatMapView::Hover(std::optional<HeatMapPlace> place, QPoint global) {
  // Moving within one cell ends here; otherwise each mouse event would show the tooltip again and
  // emit the signal anew.
  if (place == hovered_) return;
  hovered_ = place;
  const QString description = place ? CellDescription(*place) : QString();
  setAccessibleDescription(description);
  if (place) {
    QToolTip::showText(global, description, this);
  } else {
    QToolTip::hideText();
  }
  update();
  emit HoverChanged(description);
}

void HeatMapView::mouseMoveEvent(QMouseEvent* event) {
  Hover(CellAt(event->position()), event->globalPosition().toPoint());
}

void HeatMapView::leaveEvent(QEvent*) { Hover(std::nullopt, {}); }

// The arrows walk the cells from the user's point, as the mouse does.
void HeatMapView::keyPressEvent(QKeyEvent* event) {
  if (grid_.Empty()) return QWidget::keyPressEvent(event);
  // With nothing hovered the walk begins at the user's point, and the key already moves it: the
  // first Right lands one column to the right of that point.
  HeatMapPlace place = hovered_.value_or(HeatMapPlace{grid_.point_row, grid_.point_column});
  const std::size_t rows = grid_.vertical_values.size(), columns = grid_.horizontal_values.size();
  switch (event->key()) {
    // The index is unsigned, so taking 1 from column 0 would wrap round to a huge number.
    case Qt::Key_Left: place.column = place.column > 0 ? place.column - 1 : 0; break;
    case Qt::Key_Right: place.column = std::min(place.column + 1, columns - 1); break;
    case Qt::Key_Down: place.row = place.row > 0 ? place.row - 1 : 0; break;
    case Qt::Key_Up: place.row = std::min(place.row + 1, rows - 1); break;
    default: return QWidget::keyPressEvent(event);
  }
  Hover(place, mapToGlobal(CellRect(place).center().toPoint()));
}

std::optional<QString> HeatMapView::SavePicture(const QString& path, qreal scale) const {
  const QSize logical = size();
  // The qualified name reaches the free function; a bare SavePicture would find this member. Since
  // Paint draws the hovered outline, a place hovered at this moment is in the picture too.
  return planner::SavePicture(path, logical, scale, accessibleName(),
                              [this, logical](QPainter& painter) { Paint(painter, logical); });
}

}  // namespace tovek::planner
