// SPDX-License-Identifier: MIT
// The fan chart of a history in the window, painted by the very code that
// draws tovek-calc --plot's file: the chart's own 800 × 500 coordinates,
// scaled to the widget, so that it is vector-sharp at any device scale.
#pragma once

#include <QWidget>
#include <optional>

#include "plot/fan_chart_data.h"

namespace tovek::planner {

class FanChartView final : public QWidget {
  Q_OBJECT

 public:
  explicit FanChartView(QWidget* parent = nullptr);

  // Nothing: no chart, as for a history too short to draw.
  void SetChart(std::optional<plot::FanChart> chart);
  const std::optional<plot::FanChart>& Chart() const { return chart_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<plot::FanChart> chart_;
};

}  // namespace tovek::planner
