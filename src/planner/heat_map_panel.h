// SPDX-License-Identifier: MIT
// The panel 感度: the page's ruin over two entries chosen by their labels,
// computed by the heatmap question on the window's pool, a grid overtaken
// by newer entries or axes stopped where it stands, and drawn by
// HeatMapView, with the cell under the pointer read out, the grid exported
// as CSV and the picture saved.
#pragma once

#include <QThreadPool>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "planner/heat_map_grid.h"
#include "questions/description.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace tovek::planner {

class HeatMapView;
class LatestAnswer;

class HeatMapPanel final : public QWidget {
  Q_OBJECT

 public:
  // The pool must outlive every computation: its owner waits for it before
  // this panel goes.
  explicit HeatMapPanel(QThreadPool& pool, QWidget* parent = nullptr);

  // Whether the map answers on a model: it varies a page's entries, and a
  // history has none to vary.
  static bool Asks(questions::Model model);

  // Whether a computation runs or waits: what is shown is not the latest.
  bool Busy() const;
  // The grids that ended stopped, overtaken by a newer one, rather than at
  // their end.
  std::uint64_t StoppedCount() const;
  const HeatMapGrid& Grid() const;
  HeatMapView& View() const { return *view_; }
  QComboBox& VerticalChoice() const { return *vertical_; }
  QComboBox& HorizontalChoice() const { return *horizontal_; }
  QLabel& Readout() const { return *readout_; }
  QLabel& Status() const { return *status_; }

  // The reason when the file cannot be written.
  std::optional<QString> ExportCsv(const QString& path) const;
  std::optional<QString> SavePicture(const QString& path) const;

 public slots:
  // The entries as they stand after the pause; a new model starts from its
  // default axes.
  void SetEntries(questions::Model model, const std::vector<std::string>& entries);

 signals:
  // The grid of the latest entries and axes is shown.
  void Answered();

 private:
  void ChooseModel(questions::Model model);
  void AxisChosen(QComboBox* chosen, QComboBox* other, std::size_t& axis, std::size_t& other_axis);
  void Ask();
  void Finished(HeatMapGrid grid);

  std::optional<questions::Model> model_;
  std::vector<std::string> entries_;
  std::size_t vertical_axis_ = 0, horizontal_axis_ = 1;
  LatestAnswer* latest_ = nullptr;
  QComboBox* vertical_ = nullptr;
  QComboBox* horizontal_ = nullptr;
  QPushButton* export_ = nullptr;
  QPushButton* picture_ = nullptr;
  QLabel* status_ = nullptr;
  HeatMapView* view_ = nullptr;
  QLabel* readout_ = nullptr;
};

}  // namespace tovek::planner
