// SPDX-License-Identifier: MIT
// The planner's window: the model chooser, the chosen model's entries, and
// the answer panels, recomputed as the user types.
//
// 元に戻す (Ctrl+Z) and やり直し (Ctrl+Shift+Z), as buttons and from
// anywhere in the window, step through the changes of the inputs: the
// entries of every model, the model chosen, and the 期間, 目標 and
// ドローダウン panels' own inputs. A change, one step, is
//   - a burst of typing in one box: it ends when the focus leaves the box,
//     when another input changes, when kTypingStepMs pass without a key, or
//     at an undo, so that a figure retyped is one step and not one a key;
//   - a model chosen, an ever ticked, a trade file opened or dropped;
//   - the entries of the command line: undone, they give back the inputs
//     remembered from the last session.
// The inputs remembered from the last session are where the steps start:
// an undo never goes back to inputs the user has not seen in this session.
// The 取引の記録 panel's reading and the 感度 axes are choices about how to
// look, not inputs of the answer, and keep no steps.
// An entry box's own undo would keep a second history beside the window's,
// one that an undo of the window's erases: the window's takes the keys, in
// the boxes too. The answers recompute after an undo as after typing.
#pragma once

#include <QThreadPool>
#include <QTimer>
#include <QUndoStack>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "planner/answer_panel.h"
#include "planner/history_files.h"
#include "planner/planner_answers.h"
#include "planner/undo_steps.h"
#include "questions/description.h"

class QAction;
class QButtonGroup;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QPaintEvent;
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
  // The pause after a key that ends a burst of typing as one step of the
  // undo: longer than between the keys of a figure, shorter than a thought.
  static constexpr int kTypingStepMs = 1000;

  // When the answer tabs hidden behind the first are made: with the
  // window, or just after its first paint (or when one is first needed),
  // so that the program's window is drawn without waiting for them.
  enum class Building { AtOnce, HiddenAfterFirstPaint };

  explicit PlannerWindow(Building building = Building::AtOnce);
  ~PlannerWindow() override;

  // Makes the hidden answer tabs now, if they are not made yet.
  void BuildHidden();
  bool HiddenBuilt() const { return hidden_built_; }

  // The model shown, and the first of its entries, as given on the command
  // line; the rest keep what they hold.
  void Open(questions::Model model, std::span<const std::string> entries);

  // The last inputs and the geometry, kept with QSettings.
  void RestoreSettings();
  void SaveSettings() const;

  questions::Model CurrentModel() const { return current_; }
  // A model's form, made first if it is not yet: in the lazy building the
  // forms of the models not shown are made with the hidden tabs.
  EntryForm& Form(questions::Model model);
  bool FormMade(questions::Model model) const;
  // A model's entries, from its form or, before the form is made, as kept.
  std::vector<std::string> TextsOf(questions::Model model) const;
  QLabel& PageRuinLabel() const { return *page_ruin_; }
  QLabel& TrueRuinLabel() const { return *true_ruin_; }
  // The answer panels below the 破産確率 panel, a tab each.
  QTabWidget& AnswerTabs() const { return *answer_tabs_; }
  // Whether every panel shows the answer of the entries as they stand.
  bool Settled() const;

  // The inputs as they stand, and the steps of their changes.
  PlannerInputs Inputs() const;
  const QUndoStack& UndoStack() const { return undo_; }
  void Undo();
  void Redo();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Build(Building building);
  QWidget* BuildModelChooser();
  QWidget* BuildUndoButtons();
  EntryForm& MakeForm(questions::Model model);
  void MakeForms();
  void SetTextsOf(questions::Model model, std::span<const std::string> texts);
  void BuildTabKeys();
  void StepTab(int direction);
  void TakeUndoKeys(QWidget& box);
  // Records the inputs as they stand as a step after the last, if they
  // changed; `typed_in` the box of a burst of typing, or null.
  void Record(const QWidget* typed_in, const QString& what);
  void EndTyping();
  void PutBack(const PlannerInputs& inputs);
  void StartSteps();
  QWidget* BuildRuinPanel();
  QWidget* BuildAnswerTabs(Building building);
  void BuildHiddenTabs();
  // Puts `page` in its tab: a new one, or the place kept for it.
  int Place(QWidget* page, const QString& title);
  void AddPanel(const QString& title, AnswerPanel* panel);
  void EnableTabs(questions::Model model);
  // The history's panel, made first if it is not yet.
  HistoryPanel& History();
  QScrollArea* Scrolling(QWidget* panel, const QString& title);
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
  // The entries of a model whose form is not made yet.
  std::array<std::vector<std::string>, 3> texts_;
  questions::Model current_ = questions::Model::FixedAmount;
  // The last stop of Tab before the forms.
  QWidget* undo_buttons_ = nullptr;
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
  // The hidden tabs' places until they are made, in the tabs' order, and
  // the next to fill.
  std::vector<QWidget*> places_;
  std::size_t placed_ = 0;
  bool hidden_built_ = false;
  bool build_posted_ = false;

  QUndoStack undo_;
  QAction* undo_action_ = nullptr;
  QAction* redo_action_ = nullptr;
  // The inputs the last step left.
  PlannerInputs recorded_;
  // The box of the burst of typing going on, and the burst's number; null
  // and 0 between bursts.
  const QWidget* typing_in_ = nullptr;
  std::uint64_t burst_ = 0;
  std::uint64_t bursts_ = 0;
  QTimer typing_;
  // While the window changes inputs itself, nothing is recorded.
  int holding_ = 0;
};

}  // namespace tovek::planner
