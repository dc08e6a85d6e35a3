// SPDX-License-Identifier: MIT
// One answer panel of the planner: its own inputs (the lead entries of its
// question's form, a horizon that may be ever, a goal, a drawdown), its
// answer as the one renderer writes it, recomputed on the window's pool
// after the pause, with its コピー button, and a way to stop an answer that
// takes long.
#pragma once

#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "planner/panel_question.h"
#include "questions/description.h"
#include "questions/history_source.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tovek::planner {

class LatestAnswer;

// What every panel shares with the window.
struct PanelContext {
  QThreadPool& pool;
  const questions::HistorySource& histories;
  int pause_ms;
};

class AnswerPanel : public QWidget {
  Q_OBJECT

 public:
  // An answer still computing after this long shows its progress and 停止.
  static constexpr int kProgressAfterMs = 300;

  // `first_inputs`: the inputs' texts the panel opens with, one for each
  // lead entry of the question's forms.
  AnswerPanel(questions::Question question, const QString& title, std::vector<std::string> first_inputs,
              PanelContext context, QWidget* parent = nullptr);
  ~AnswerPanel() override;

  // Whether the question has a form on `model`.
  virtual bool Takes(questions::Model model) const;
  // The same, before a panel of the question is made.
  static bool Asks(questions::Question question, questions::Model model);
  // The model or its entries changed: the answer greys and is asked again
  // after the pause. A panel of several questions asks them its own way.
  virtual void EntriesEdited(questions::Model model, std::vector<std::string> entries);
  // Whether the answer shown is that of the inputs and entries as they
  // stand.
  virtual bool Settled() const;

  // Drops the answer being computed. The one place a computation is
  // stopped.
  void Stop();

  QLabel& AnswerLabel() const { return *answer_; }
  std::size_t InputCount() const { return inputs_.size(); }
  QLineEdit* Input(std::size_t input) const;
  QLabel* InputRefusal(std::size_t input) const;
  // The box that makes a horizon ever, where the form takes ever.
  QCheckBox* Ever(std::size_t input) const;
  QWidget& Progress() const { return *progress_; }
  virtual std::vector<std::string> InputTexts() const;
  // Puts inputs back as InputTexts gave them, and asks the answer again.
  // Says nothing of the change.
  virtual void SetInputTexts(const std::vector<std::string>& texts);
  // The boxes the user types the panel's own inputs into, whose undo keys
  // are the window's.
  virtual std::vector<QLineEdit*> InputBoxes() const;

 signals:
  // The user typed in an input's box or clicked its ever.
  void UserEdited(QWidget* input);

 protected:
  // Where a panel puts what it shows beside the sentence, such as a chart.
  QVBoxLayout& Body() const { return *body_; }
  // An answer arrived for the model and entries it was asked for.
  // The answer shown is no longer the inputs' and entries': what a panel
  // shows beside the sentence, such as its saving, follows.
  virtual void Greyed() {}
  virtual void Answered(const questions::Answer& answer, questions::Model model,
                        const std::vector<std::string>& entries);
  // The options the panel asks with, as tovek-calc takes them.
  virtual std::vector<std::pair<std::string_view, std::string>> Options() const { return {}; }

 private:
  struct InputRow {
    QLabel* label;
    QLineEdit* box;
    QLabel* unit;
    QCheckBox* ever;  // null where the entry cannot be ever
    QLabel* refusal;
  };
  void BuildInputs(QVBoxLayout& layout, const std::vector<std::string>& first_inputs);
  void LabelInputs(questions::Model model);
  void InputsEdited();
  void PauseEnded();
  void ShowAnswer(const PanelAnswer& answer, const std::vector<std::string>& inputs,
                  questions::Model model, const std::vector<std::string>& entries);
  void ShowProgress();
  void HideProgress();
  void Grey();

  questions::Question question_;
  PanelContext context_;
  QTimer pause_;
  QTimer slow_;
  std::vector<InputRow> inputs_;
  std::vector<std::string> accepted_;
  questions::Model model_ = questions::Model::FixedAmount;
  std::vector<std::string> entries_;
  QLabel* answer_ = nullptr;
  QWidget* progress_ = nullptr;
  QPushButton* stop_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  LatestAnswer* latest_ = nullptr;
};

}  // namespace tovek::planner
