// SPDX-License-Identifier: MIT
// The heat map drawn: each cell coloured by the upper bound of its bracket
// on a logarithmic scale, a hatched grey cell where the page refuses, the
// user's point outlined, and the legend. Painted with QPainter in
// device-independent pixels, so that it is sharp at every scale and the
// picture saved is the one on screen.
#pragma once

#include <QWidget>
#include <cstddef>
#include <optional>

#include "planner/heat_map_grid.h"

class QPainter;

namespace tovek::planner {

struct HeatMapPlace {
  std::size_t row;
  std::size_t column;
  bool operator==(const HeatMapPlace&) const = default;
};

// The colour scale's ends: ruin below the first is drawn as the first.
inline constexpr int kLeastRuinExponent = -12;

class HeatMapView final : public QWidget {
  Q_OBJECT

 public:
  explicit HeatMapView(QWidget* parent = nullptr);

  void SetGrid(HeatMapGrid grid);
  const HeatMapGrid& Grid() const { return grid_; }

  // The cell under a point in the widget's own coordinates.
  std::optional<HeatMapPlace> CellAt(QPointF point) const;
  QRectF CellRect(HeatMapPlace place) const;
  // The two entries' values and the cell's bracket, as hovering shows it.
  QString CellDescription(HeatMapPlace place) const;
  std::optional<HeatMapPlace> Hovered() const { return hovered_; }

  // The picture as a PNG at `scale` device pixels a pixel, or an SVG, by
  // the file's suffix; the reason when it cannot be written.
  std::optional<QString> SavePicture(const QString& path, qreal scale) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void HoverChanged(const QString& description);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Frame {
    QRectF cells;
    QRectF legend;
  };
  Frame FrameOf(QSizeF size) const;
  void Paint(QPainter& painter, QSizeF size) const;
  void PaintCells(QPainter& painter, const Frame& frame) const;
  void PaintAxes(QPainter& painter, const Frame& frame) const;
  void PaintLegend(QPainter& painter, const Frame& frame) const;
  void Hover(std::optional<HeatMapPlace> place, QPoint global);

  HeatMapGrid grid_;
  std::optional<HeatMapPlace> hovered_;
};

}  // namespace tovek::planner
