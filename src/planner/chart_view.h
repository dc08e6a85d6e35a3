// SPDX-License-Identifier: MIT
// A sweep chart in the window, painted by the very code that draws
// tovek-calc's --plot files, scaled to the widget and sharp at any device
// pixel ratio, with the value under the cursor read out. From the keys it
// takes the focus, shows it with a frame, and reads out the point that the
// arrows, Home and End choose.
#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

#include "plot/sweep_chart_data.h"

class QLabel;

namespace tovek::planner {

class ChartView final : public QWidget {
  Q_OBJECT

 public:
  // `name`: what a screen reader calls the view while it shows no chart;
  // a chart shown is called by its title.
  explicit ChartView(QString name, QWidget* parent = nullptr);

  // `readouts`: a sentence for each point, shown when the cursor is over it.
  // The readout then reads the new chart: its point chosen while the view
  // has the focus, else its point under the cursor, else nothing.
  void SetChart(plot::SweepChart chart, std::vector<QString> readouts);
  void Clear();
  bool HasChart() const { return chart_.has_value(); }
  const plot::SweepChart* Chart() const { return chart_ ? &*chart_ : nullptr; }

  // The readout of the point nearest to the widget's x, or empty.
  QString ReadoutAt(double x) const;
  // Where a chart point's value stands across the widget.
  double WidgetX(double value) const;
  // The point the keys chose, if any.
  std::optional<std::size_t> Chosen() const { return chosen_; }

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 signals:
  void Readout(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QString name_;
  // The chart's scale to the widget, and its offset, keeping its shape.
  double Scale() const;
  QPointF Offset() const;

  std::optional<plot::SweepChart> chart_;
  void Choose(std::size_t point);
  // The point chosen, on a chart of fewer points its last.
  void KeepChosenWithin();
  void PaintChosen(QPainter& painter) const;

  std::vector<QString> readouts_;
  std::optional<std::size_t> chosen_;
  // Where the cursor stands across the widget while it is over it.
  std::optional<double> hover_x_;
};

// The line under a chart that reads out the point under the cursor or
// chosen by the keys; it keeps its height while nothing is read out.
QLabel* ChartReadout(ChartView& chart, QWidget* parent);

}  // namespace tovek::planner
