// SPDX-License-Identifier: MIT
#include "planner/fan_chart_view.h"

#include <QPainter>
#include <algorithm>

#include "plot/fan_chart.h"

namespace tovek::planner {

// Shows an optional fan chart in a widget, scaled to fit with its proportions kept. SetChart
// replaces the chart and schedules a repaint, and paintEvent draws whatever is held then, or
// nothing. The size policy set here works with heightForWidth, so that a layout can offer a height
// matching the width.
FanChartView::FanChartView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fan_chart"));
  setAccessibleName(QStringLiteral("資金のパーセンタイルの図"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setMinimumSize(plot::kFanWidth / 2, plot::kFanHeight / 2);
}

void FanChartView::SetChart(std::optional<plot::FanChart> chart) {
  chart_ = std::move(chart);
  setAccessibleDescription(chart_ ? QString::fromStdString(chart_->title) : QString());
  update();
}

// Multiplies before dividing, since the division is whole: at 800 × 500, a width of 400 gives 250.
int FanChartView::heightForWidth(int width) const { return width * plot::kFanHeight / plot::kFanWidth; }

QSize FanChartView::sizeHint() const { return {plot::kFanWidth, plot::kFanHeight}; }

void FanChartView::paintEvent(QPaintEvent*) {
  if (!chart_) return;
  QPainter painter(this);
  // The chart keeps its proportions, centred in what the layout gives.
  const double scale = std::min(static_cast<double>(width()) / plot::kFanWidth,
                                static_cast<double>(height()) / plot::kFanHeight);
  // Moved before it is scaled, so the margins count in widget pixels.
  painter.translate((width() - scale * plot::kFanWidth) / 2, (height() - scale * plot::kFanHeight) / 2);
  painter.scale(scale, scale);
  plot::PaintFanChart(painter, *chart_);
}

}  // namespace tovek::planner
