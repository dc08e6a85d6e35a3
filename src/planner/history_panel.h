// SPDX-License-Identifier: MIT
// The 取引の記録 panel: the history file opened or dropped, the column,
// the unit, the encoding and a --where filter chosen from lists read from
// the file, and the history's answers: its bracket, within and drawdown,
// the doubt in it, and its fan. Everything read or computed runs on the
// window's pool. Each answer is copied by its コピー button; the fan's
// chart is saved as a picture and its percentiles as CSV.
#pragma once

#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "planner/history_answers.h"
#include "planner/panel_context.h"
#include "questions/description.h"
#include "questions/history_columns.h"

class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tovek::planner {

class EntryForm;
class FanChartView;
class LatestAnswer;
class ProgressRow;

class HistoryPanel final : public QWidget {
  Q_OBJECT

 public:
  // The most values a --where list offers of a column.
  static constexpr std::size_t kMostListed = 200;

  // `form` is the 取引の記録 model's: its file and capital are the panel's.
  // The panel computes on the context's pool after its pause, as the
  // page's panels do.
  HistoryPanel(EntryForm& form, PanelContext context, QWidget* parent = nullptr);

  // Whether the panel answers on a model: only a history is read.
  static bool Asks(questions::Model model) { return model == questions::Model::History; }
  ~HistoryPanel() override;

  // The file, as the 開く… dialog or a drop names it.
  void OpenFile(const QString& path);
  // The form's file was put there, by the command line or the settings
  // kept: its lists are read again after the pause, as if it were typed.
  void FileSet() { ReadingEdited(); }
  HistoryReading Reading() const;
  // Whether the lists and the answers are those of the inputs as they stand.
  bool Settled() const;

  QComboBox& Columns() const { return *column_; }
  QComboBox& Units() const { return *unit_; }
  QComboBox& Encodings() const { return *encoding_; }
  QComboBox& WhereColumns() const { return *where_column_; }
  QComboBox& WhereValues() const { return *where_value_; }
  QCheckBox& SkipBad() const { return *skip_bad_; }
  QLineEdit& Horizon() const { return *horizon_; }
  QLineEdit& Drawdown() const { return *drawdown_; }
  QLineEdit& Target() const { return *target_; }
  // The page's message beside the horizon (0), the drawdown (1), the target (2).
  QLabel& Refusal(std::size_t entry) const { return *refusals_.at(entry); }
  QLabel& FileReason() const { return *file_reason_; }
  QLabel& Bracket() const { return *bracket_; }
  QLabel& Within() const { return *within_; }
  QLabel& DrawdownAnswer() const { return *drawdown_answer_; }
  QLabel& Doubt() const { return *doubt_; }
  QLabel& Fan() const { return *fan_; }
  FanChartView& FanChart() const { return *fan_chart_; }
  QLabel& FanSaveStatus() const { return *fan_status_; }
  QPushButton& FanCsvButton() const { return *fan_csv_; }
  QPushButton& FanPictureButton() const { return *fan_picture_; }
  // The answers' progress and 停止, shown while one computes long.
  QWidget& Progress() const;
  // Stops what computes: the answers keep their last values, greyed.
  void Stop();

  // The fan shown: its percentiles as CSV, its chart as tovek-calc --plot
  // draws it, PNG or SVG by the suffix; the reason when the file cannot be
  // written.
  std::optional<QString> ExportFanCsv(const QString& path) const;
  std::optional<QString> SaveFanPicture(const QString& path) const;

  // A drop anywhere on the window may be handed here.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 signals:
  // The options the history is read with changed, or its lists were read:
  // the window's 破産確率 asks again.
  void ReadingChanged();

 private:
  QWidget* BuildReading();
  QWidget* BuildQuestions();
  QWidget* BuildAnswers();
  QHBoxLayout* BuildFanSaving(QWidget& box);
  void ShowFanChart(std::optional<plot::FanChart> chart, std::string table);
  void ChooseFile();
  void ReadColumns();
  void ShowColumns(std::uint64_t number, const std::variant<std::vector<questions::HistoryColumn>, questions::ErrorAnswer>& read);
  void FillWhereValues();
  std::array<QLabel*, 5> AnswerLabels() const;
  void GreyAnswers();
  void ReadingEdited();
  void Ask();
  bool ShowAnswer(QLabel& label, std::size_t answer, const Shown& shown);
  bool Computing() const;

  EntryForm& form_;
  QThreadPool& pool_;
  const questions::HistorySource& histories_;
  QTimer pause_;
  std::vector<questions::HistoryColumn> columns_;
  std::string columns_file_;  // the file the lists were read from
  std::uint64_t columns_asked_ = 0;
  bool reading_columns_ = false;
  bool filling_ = false;  // the lists change by the file, not the user
  QPushButton* open_ = nullptr;
  QLabel* file_reason_ = nullptr;
  QComboBox* column_ = nullptr;
  QComboBox* unit_ = nullptr;
  QComboBox* encoding_ = nullptr;
  QComboBox* where_column_ = nullptr;
  QComboBox* where_value_ = nullptr;
  QCheckBox* skip_bad_ = nullptr;
  QLineEdit* horizon_ = nullptr;
  QLineEdit* drawdown_ = nullptr;
  QLineEdit* target_ = nullptr;
  QLabel* bracket_ = nullptr;
  QLabel* within_ = nullptr;
  QLabel* drawdown_answer_ = nullptr;
  QLabel* doubt_ = nullptr;
  QLabel* fan_ = nullptr;
  FanChartView* fan_chart_ = nullptr;
  std::string fan_table_;
  QLabel* fan_status_ = nullptr;
  QPushButton* fan_csv_ = nullptr;
  QPushButton* fan_picture_ = nullptr;
  std::vector<LatestAnswer*> answers_;
  ProgressRow* progress_ = nullptr;
  std::array<QLabel*, 3> refusals_{};  // beside the horizon, the drawdown, the target
};

}  // namespace tovek::planner
