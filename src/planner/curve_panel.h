// SPDX-License-Identifier: MIT
// 期間: ruin within a horizon and the median bets to ruin, as the curve
// answers them, with the curve's chart and the page's bracket of ruin ever
// as its limit; the chart saved as a picture, its points as CSV.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "planner/answer_panel.h"
#include "plot/sweep_chart_data.h"
#include "questions/answer.h"

class QLabel;
class QPushButton;

namespace tovek::planner {

class ChartView;

// The chart tovek-calc's curve --plot draws for the same entries.
plot::SweepChart CurveChart(const questions::CurveAnswer& curve, questions::Model model,
                            const std::vector<std::string>& entries);

// Each point's readout, "32回以内：0.000％＜破産確率≦0.000％".
std::vector<QString> CurveReadouts(const questions::CurveAnswer& curve);

// The curve's points as tovek-calc curve's table writes them: the header,
// then a line of bets, lower, upper and the bracket's words for each.
std::string CurveTable(const questions::CurveAnswer& curve);

class CurvePanel final : public AnswerPanel {
  Q_OBJECT

 public:
  explicit CurvePanel(PanelContext context, QWidget* parent = nullptr);

  ChartView& Chart() const { return *chart_; }
  QLabel& ReadoutLabel() const { return *readout_; }
  QLabel& SaveStatus() const { return *save_status_; }
  QPushButton& CsvButton() const { return *csv_; }
  QPushButton& PictureButton() const { return *picture_; }

  // The chart's points, of the answer shown, as CSV; the reason when the
  // file cannot be written.
  std::optional<QString> ExportCsv(const QString& path) const;
  // The chart as tovek-calc --plot draws it, PNG or SVG by the suffix.
  std::optional<QString> SavePicture(const QString& path) const;

 protected:
  // A table or picture saved is always the answer shown, not greyed.
  void Greyed() override;
  void Answered(const questions::Answer& answer, questions::Model model,
                const std::vector<std::string>& entries) override;
  PanelOptions Options() const override;

 private:
  ChartView* chart_ = nullptr;
  QLabel* readout_ = nullptr;
  QPushButton* csv_ = nullptr;
  QPushButton* picture_ = nullptr;
  QLabel* save_status_ = nullptr;
  std::string table_;
};

}  // namespace tovek::planner
