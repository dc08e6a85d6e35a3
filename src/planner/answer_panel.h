// SPDX-License-Identifier: MIT
// One answer panel of the planner: its own inputs (the entries of its
// question's form the page does not hold: a horizon that may be ever, a
// goal, a drawdown before the page's entries, a target after them), its
// answer as the one renderer writes it, recomputed on the window's pool
// after the pause, with its コピー button, and a way to stop an answer that
// takes long.
#pragma once

#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "planner/entry_row.h"
#include "planner/latest_answer.h"
#include "planner/panel_context.h"
#include "planner/panel_question.h"
#include "planner/progress_row.h"
#include "questions/description.h"
#include "questions/history_source.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tovek::planner {

class AnswerPanel : public QWidget {
  Q_OBJECT

 public:
  // An answer still computing after this long shows its progress and 停止.
  static constexpr int kProgressAfterMs = ProgressRow::kAfterMs;

  // `first_inputs`: the inputs' texts the panel opens with, one for each
  // of the panel's own entries (PanelInputs) of the question's forms.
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
  // The computations that ended stopped, by 停止 or overtaken by a newer
  // one, rather than at their end.
  std::uint64_t StoppedCount() const { return latest_->StoppedCount(); }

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
  // The rows of the inputs, a row an input: a panel whose answers stand
  // beside its inputs puts them in the rows under them.
  QGridLayout& InputRows() const { return *input_rows_; }
  // The sentence's line, with its コピー, taken from under the inputs for
  // a panel to put among its other answers.
  QLayout* TakeAnswerLine();
  // The answer shown is no longer the inputs' and entries': what a panel
  // shows beside the sentence, such as its saving, follows.
  virtual void Greyed() {}
  // An answer arrived for the model and entries it was asked for.
  virtual void Answered(const questions::Answer& answer, questions::Model model,
                        const std::vector<std::string>& entries);
  // The options the panel asks with, as tovek-calc takes them.
  virtual PanelOptions Options() const { return {}; }

  // What the panel's answer is asked of: the model and its entries as they
  // stood at the pause's end, and the inputs last answered for.
  questions::Model AskedModel() const { return model_; }
  const std::vector<std::string>& AskedEntries() const { return entries_; }
  const std::vector<std::string>& AcceptedInputs() const { return accepted_; }
  const questions::HistorySource& Histories() const { return context_.histories; }
  // The pause ended on a model the panel takes: its answer is asked. By
  // default the panel's question, as tovek-calc answers the same words; a
  // panel of several questions asks them its own way, through Compute.
  virtual void Ask();
  // Shows the latest computation's answer, once it arrives; true when it
  // answers the inputs it was asked for, which are then the accepted ones.
  using ShowComputed = std::function<bool(const Shown&)>;
  // Computes `work` on the window's pool for the inputs as they stand,
  // only the latest asked shown, by `show`; one still computing after
  // kProgressAfterMs shows its progress and 停止.
  void Compute(LatestAnswer::Work work, ShowComputed show);
  // The message beside an input; an empty one clears it.
  void ShowRefusal(std::size_t input, const std::string& message);

 private:
  struct InputRow : EntryRow {
    QCheckBox* ever;  // null where the entry cannot be ever
  };
  void BuildInputs(QVBoxLayout& layout, const std::vector<std::string>& first_inputs);
  void LabelInputs(questions::Model model);
  void InputsEdited();
  void PauseEnded();
  bool ShowAnswer(const PanelAnswer& answer, questions::Model model, const std::vector<std::string>& entries);
  void Grey();

  questions::Question question_;
  PanelContext context_;
  QTimer pause_;
  std::vector<InputRow> inputs_;
  std::vector<std::string> accepted_;
  questions::Model model_ = questions::Model::FixedAmount;
  std::vector<std::string> entries_;
  QGridLayout* input_rows_ = nullptr;
  QLabel* answer_ = nullptr;
  QLayout* answer_line_ = nullptr;
  ProgressRow* progress_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  LatestAnswer* latest_ = nullptr;
};

}  // namespace tovek::planner
