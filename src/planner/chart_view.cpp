// SPDX-License-Identifier: MIT
#include "planner/chart_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "planner/focus_frame.h"
#include "plot/sweep_chart.h"

namespace tovek::planner {

ChartView::ChartView(QString name, QWidget* parent) : QWidget(parent), name_(std::move(name)) {
  setObjectName(QStringLiteral("chart"));
  setAccessibleName(name_);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The chart fills its whole rectangle: a new chart repaints it alone,
  // not the tab's frame and panel beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(plot::kChartWidth * 9 / 20, plot::kChartHeight * 9 / 20);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ChartView::SetChart(plot::SweepChart chart, std::vector<QString> readouts) {
  chart_ = std::move(chart);
  readouts_ = std::move(readouts);
  setAccessibleName(QString::fromStdString(chart_->title));
  // A new chart keeps the place chosen, as far as it reaches; the readout
  // reads it while the keys do, else the point under the cursor, else
  // nothing: an old chart's figure never stands under a new chart.
  if (chosen_) KeepChosenWithin();
  if (chosen_ && hasFocus()) {
    Choose(*chosen_);
  } else {
    const QString under = hover_x_ ? ReadoutAt(*hover_x_) : QString();
    if (hover_x_) setToolTip(under);
    emit Readout(under);
  }
  update();
}

void ChartView::Clear() {
  chart_.reset();
  readouts_.clear();
  chosen_.reset();
  setAccessibleName(name_);
  // No chart, no figure: the readout of the one taken away goes with it.
  setToolTip(QString());
  emit Readout(QString());
  update();
}

QSize ChartView::sizeHint() const { return {plot::kChartWidth * 7 / 10, plot::kChartHeight * 7 / 10}; }

int ChartView::heightForWidth(int width) const { return width * plot::kChartHeight / plot::kChartWidth; }

double ChartView::Scale() const {
  return std::min(double(width()) / plot::kChartWidth, double(height()) / plot::kChartHeight);
}

QPointF ChartView::Offset() const {
  const double s = Scale();
  return {(width() - plot::kChartWidth * s) / 2, (height() - plot::kChartHeight * s) / 2};
}

double ChartView::WidgetX(double value) const {
  if (!chart_) return 0;
  return Offset().x() + plot::ScaleOf(*chart_).X(value) * Scale();
}

QString ChartView::ReadoutAt(double x) const {
  if (!chart_ || chart_->points.empty() || readouts_.size() != chart_->points.size()) return {};
  const QRectF area = plot::PlotArea();
  const double chart_x = (x - Offset().x()) / Scale();
  if (chart_x < area.left() || chart_x > area.right()) return {};
  const plot::ChartScale scale = plot::ScaleOf(*chart_);
  const auto& points = chart_->points;
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (std::abs(scale.X(points[i].value) - chart_x) < std::abs(scale.X(points[nearest].value) - chart_x)) nearest = i;
  }
  return readouts_[nearest];
}

// Painted in the chart's own units: the painter's scale carries it to the
// device's pixels, so that text and lines stay vectors at any ratio.
void ChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (chart_) {
    painter.save();
    painter.translate(Offset());
    painter.scale(Scale(), Scale());
    plot::PaintSweepChart(painter, *chart_);
    PaintChosen(painter);
    painter.restore();
  }
  // Over the chart's own background, which fills the widget's width.
  PaintFocusFrame(painter, *this);
}

// A line across the plot at the point chosen, while the keys read it.
void ChartView::PaintChosen(QPainter& painter) const {
  if (!hasFocus() || !chosen_ || *chosen_ >= chart_->points.size()) return;
  const QRectF area = plot::PlotArea();
  const double x = plot::ScaleOf(*chart_).X(chart_->points[*chosen_].value);
  painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5, Qt::DashLine));
  painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
}

void ChartView::KeepChosenWithin() {
  if (!chart_ || chart_->points.empty()) {
    chosen_.reset();
    return;
  }
  chosen_ = std::min(*chosen_, chart_->points.size() - 1);
}

void ChartView::Choose(std::size_t point) {
  if (!chart_ || chart_->points.empty() || readouts_.size() != chart_->points.size()) return;
  chosen_ = std::min(point, chart_->points.size() - 1);
  emit Readout(readouts_[*chosen_]);
  update();
}

void ChartView::keyPressEvent(QKeyEvent* event) {
  const std::size_t last = chart_ && !chart_->points.empty() ? chart_->points.size() - 1 : 0;
  const std::size_t at = chosen_.value_or(0);
  switch (event->key()) {
    case Qt::Key_Left: Choose(chosen_ && at > 0 ? at - 1 : 0); break;
    case Qt::Key_Right: Choose(chosen_ ? at + 1 : 0); break;
    case Qt::Key_Home: Choose(0); break;
    case Qt::Key_End: Choose(last); break;
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

void ChartView::focusInEvent(QFocusEvent* event) {
  if (chosen_) Choose(*chosen_);
  QWidget::focusInEvent(event);
  update();
}

void ChartView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  hover_x_ = event->position().x();
  const QString text = ReadoutAt(*hover_x_);
  setToolTip(text);
  emit Readout(text);
}

void ChartView::leaveEvent(QEvent*) {
  hover_x_.reset();
  emit Readout({});
}

QLabel* ChartReadout(ChartView& chart, QWidget* parent) {
  auto* readout = new QLabel(parent);
  readout->setObjectName(QStringLiteral("readout"));
  readout->setAccessibleDescription(QStringLiteral("カーソルの位置の値"));
  readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
  readout->setMinimumHeight(readout->fontMetrics().height());
  QObject::connect(&chart, &ChartView::Readout, readout, &QLabel::setText);
  return readout;
}

}  // namespace tovek::planner
