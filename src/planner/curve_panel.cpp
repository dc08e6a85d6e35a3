// SPDX-License-Identifier: MIT
#include "planner/curve_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "planner/chart_export.h"
#include "planner/chart_view.h"
#include "plot/sweep_chart.h"
#include "render/render.h"

namespace tovek::planner {

// Presents a curve answer as a chart, as a readout for each point and as a tab-separated table.
// The panel starts with both save buttons disabled; an answer that holds a curve fills chart and
// table together and enables them, and greying disables them again. The CSV is made from the
// stored table, while a picture is painted anew from the chart the view holds. Chart and readouts
// walk the same points in the same order, so that each readout belongs to the point at its index.
plot::SweepChart CurveChart(const questions::CurveAnswer& curve, questions::Model model,
                            const std::vector<std::string>& entries) {
  plot::SweepChart chart;
  chart.title = std::string(questions::PageName(model));
  const auto words = questions::PageEntries(model);
  // Stops at the shorter of the two lists, so a missing entry leaves its label out of the title
  // too.
  for (std::size_t i = 0; i < words.size() && i < entries.size(); ++i) {
    chart.title += "　" + std::string(words[i].label) + " " + entries[i] + std::string(words[i].unit);
  }
  chart.title += "　" + std::to_string(curve.result.bets) + "回まで";
  chart.x_title = "賭けの回数";
  chart.band_label = "t回以内の破産確率（下限〜上限）";
  chart.log_x = true;
  for (const planning::CurvePoint& point : curve.points) {
    chart.points.push_back(
        {static_cast<double>(point.bets), true, static_cast<double>(point.lower), static_cast<double>(point.upper)});
  }
  chart.reference = plot::ChartReference{static_cast<double>(curve.ever.Lower), static_cast<double>(curve.ever.Upper),
                                         "回数を限らない破産確率（頁の範囲）"};
  return chart;
}

std::vector<QString> CurveReadouts(const questions::CurveAnswer& curve) {
  std::vector<QString> readouts;
  for (const planning::CurvePoint& point : curve.points) {
    // The text column of the curve's table, the one renderer's.
    const std::string row = render::CurveTsv(point);
    // Keeps what follows the row's last tab, so 32 bets read as "32回以内：" and then the bracket's
    // words. Without a tab, npos + 1 wraps to 0 and the whole row is kept.
    readouts.push_back(QString::fromStdString(std::to_string(point.bets) + "回以内：" + row.substr(row.rfind('\t') + 1)));
  }
  return readouts;
}

std::string CurveTable(const questions::CurveAnswer& curve) {
  // Each line ends in a newline, the header's too; a curve without points gives the header alone.
  std::string table(render::kCurveTsvHeader);
  table += '\n';
  for (const planning::CurvePoint& point : curve.points) {
    table += render::CurveTsv(point);
    table += '\n';
  }
  return table;
}

CurvePanel::CurvePanel(PanelContext context, QWidget* parent)
    : AnswerPanel(questions::Question::Curve, QStringLiteral("期間"), {"1000"}, context, parent) {
  chart_ = new ChartView(QStringLiteral("期間の図"), this);
  readout_ = ChartReadout(*chart_, this);
  Body().addWidget(chart_, 1);
  Body().addWidget(readout_);

  // Made before the buttons, whose click handlers keep a reference to it; the panel is parent to
  // all three.
  save_status_ = NewSaveStatus(this, "curve_save_status", QStringLiteral("期間の図の保存"));
  const QString subject = QStringLiteral("期間の表");
  // The writer reads `table_` when it is called, so it saves the latest table, not the one at
  // construction.
  csv_ = SaveButton(SaveKind::Csv, subject, QStringLiteral("curve"),
                    [this](const QString& path) { return ExportCsv(path); }, *save_status_, this);
  csv_->setObjectName(QStringLiteral("curve_csv"));
  picture_ = SaveButton(SaveKind::Picture, QStringLiteral("期間の図"), QStringLiteral("curve"),
                        [this](const QString& path) { return SavePicture(path); }, *save_status_, this);
  picture_->setObjectName(QStringLiteral("curve_picture"));
  csv_->setEnabled(false);
  picture_->setEnabled(false);
  auto* saving = new QHBoxLayout;
  saving->addWidget(save_status_, 1);
  saving->addWidget(csv_);
  saving->addWidget(picture_);
  Body().addLayout(saving);
}

std::optional<QString> CurvePanel::ExportCsv(const QString& path) const { return WriteCsv(path, table_); }

// The chart in its own 800 × 500 units, as the --plot file has it, whatever
// size the window gives it.
std::optional<QString> CurvePanel::SavePicture(const QString& path) const {
  // Borrowed from the view and used only within this call, since the picture is painted before it
  // returns.
  const plot::SweepChart* chart = chart_->Chart();
  if (chart == nullptr) return QStringLiteral("保存する図がありません");
  // The qualifier is needed: inside the class, the member SavePicture hides the free function.
  return planner::SavePicture(path, QSize(plot::kChartWidth, plot::kChartHeight), PictureScale(*chart_),
                              QString::fromStdString(chart->title),
                              [chart](QPainter& painter) { plot::PaintSweepChart(painter, *chart); });
}

// As many points as the chart has columns: more would draw nothing more.
PanelOptions CurvePanel::Options() const {
  return {{"points", std::to_string(plot::kChartWidth)}};
}

void CurvePanel::Greyed() {
  // Only saving is shut off; the chart and the table stay until the next curve replaces them.
  csv_->setEnabled(false);
  picture_->setEnabled(false);
}

void CurvePanel::Answered(const questions::Answer& answer, questions::Model model,
                          const std::vector<std::string>& entries) {
  const auto* curve = std::get_if<questions::CurveAnswer>(&answer);
  // An answer of another kind leaves the chart, the table and the buttons as they were.
  if (curve == nullptr) return;
  chart_->SetChart(CurveChart(*curve, model, entries), CurveReadouts(*curve));
  table_ = CurveTable(*curve);
  csv_->setEnabled(true);
  picture_->setEnabled(true);
}

}  // namespace tovek::planner
