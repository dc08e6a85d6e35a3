// SPDX-License-Identifier: MIT
// The planner's window: the model chooser, the chosen model's entries, and
// the answer panels, recomputed as the user types.
#pragma once

#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "planner/answer_panel.h"
#include "planner/history_files.h"
#include "planner/planner_answers.h"
#include "questions/description.h"

class QButtonGroup;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QPushButton;
class QStackedWidget;
class QScrollArea;
class QTabWidget;

namespace tovek::planner {

class AnswerPanel;
class EntryForm;
class LatestAnswer;
class HeatMapPanel;
class HistoryPanel;

class PlannerWindow final : public QWidget {
  Q_OBJECT

 public:
  // The pause after the last key before the heavier answers start.
  static constexpr int kPauseMs = 150;

  PlannerWindow();
  ~PlannerWindow() override;

  // The model shown, and the first of its entries, as given on the command
  // line; the rest keep what they hold.
  void Open(questions::Model model, std::span<const std::string> entries);

  // The last inputs and the geometry, kept with QSettings.
  void RestoreSettings();
  void SaveSettings() const;

  questions::Model CurrentModel() const;
  EntryForm& Form(questions::Model model) const;
  QLabel& PageRuinLabel() const { return *page_ruin_; }
  QLabel& TrueRuinLabel() const { return *true_ruin_; }
  // The answer panels below the 破産確率 panel, a tab each.
  QTabWidget& AnswerTabs() const { return *answer_tabs_; }
  // Whether every panel shows the answer of the entries as they stand.
  bool Settled() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void Build();
  QWidget* BuildModelChooser();
  QWidget* BuildRuinPanel();
  QWidget* BuildAnswerTabs();
  void AddPanel(const QString& title, AnswerPanel* panel);
  QScrollArea* Scrolling(QWidget* panel);
  int TabOf(QWidget* panel) const;
  PanelContext Context() { return PanelContext{pool_, histories_, kPauseMs}; }
  void ChooseModel(questions::Model model);
  void EntriesEdited();
  void PauseEnded();
  void ShowPageRuin(questions::Model model, const std::vector<std::string>& entries, const Shown& shown);
  void ShowTrueRuin(const Shown& shown);
  void AskPageRuin();

  QThreadPool pool_;
  HistoryFiles histories_;
  QTimer pause_;
  QButtonGroup* models_ = nullptr;
  QStackedWidget* forms_ = nullptr;
  std::array<EntryForm*, 3> form_of_{};
  // The entries each model last answered for: what a refusal is measured
  // against.
  std::array<std::vector<std::string>, 3> accepted_;
  QLabel* page_ruin_ = nullptr;
  QLabel* true_ruin_title_ = nullptr;
  QLabel* true_ruin_ = nullptr;
  QPushButton* true_ruin_copy_ = nullptr;
  LatestAnswer* page_answer_ = nullptr;
  LatestAnswer* true_answer_ = nullptr;
  QTabWidget* answer_tabs_ = nullptr;
  std::vector<AnswerPanel*> panels_;
  HeatMapPanel* heat_map_ = nullptr;
  HistoryPanel* history_ = nullptr;
};

}  // namespace tovek::planner
