// SPDX-License-Identifier: MIT
#include "planner/answer_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "planner/answer_copy.h"
#include "planner/answer_label.h"
#include "planner/entry_row.h"
#include "planner/label_words.h"
#include "planner/latest_answer.h"
#include "planner/progress_row.h"
#include "planner/qt_text.h"
#include "questions/executor.h"

namespace tovek::planner {
namespace {

using questions::Model;

constexpr std::array kModels{Model::FixedAmount, Model::FixedRatio, Model::History};

// The word that stands for a horizon without end, as tovek-calc reads it.
constexpr std::string_view kEver = "ever";

const questions::Form* AnyForm(questions::Question question) {
  for (const Model model : kModels) {
    if (const questions::Form* form = PanelForm(question, model)) return form;
  }
  return nullptr;
}

constexpr int kEverColumn = kEntryUnitColumn + 1;

// The messages stand after the ever boxes, or beside the units where no
// input may be ever: an empty column would still take its spacing under
// rows that span it.
int RefusalColumn(const std::vector<questions::EntryWords>& inputs) {
  const bool ever = std::any_of(inputs.begin(), inputs.end(), [](const questions::EntryWords& w) { return w.OrEver(); });
  return ever ? kEverColumn + 1 : kEverColumn;
}

}  // namespace

AnswerPanel::AnswerPanel(questions::Question question, const QString& title, std::vector<std::string> first_inputs,
                         PanelContext context, QWidget* parent)
    : QWidget(parent), question_(question), context_(context) {
  const questions::Form* form = AnyForm(question);
  setObjectName(form ? FromView(form->command) : title);
  pause_.setSingleShot(true);
  pause_.setInterval(context.pause_ms);
  connect(&pause_, &QTimer::timeout, this, &AnswerPanel::PauseEnded);
  latest_ = new LatestAnswer(context.pool, this);

  auto* layout = new QVBoxLayout(this);
  BuildInputs(*layout, first_inputs);
  answer_ = NewAnswerLabel(this, "answer", title);
  answer_line_ = WithCopyButton(*answer_, CopyButton(*answer_, title, this));
  layout->addLayout(answer_line_);

  progress_ = new ProgressRow([this] { return latest_->Busy(); }, this);
  connect(progress_, &ProgressRow::StopPressed, this, &AnswerPanel::Stop);
  layout->addWidget(progress_);

  body_ = new QVBoxLayout;
  layout->addLayout(body_, 1);
  // A panel of a sentence alone keeps it under its inputs.
  layout->addStretch(0);
  accepted_ = InputTexts();
}

AnswerPanel::~AnswerPanel() = default;

QLayout* AnswerPanel::TakeAnswerLine() {
  layout()->removeItem(answer_line_);
  answer_line_->setParent(nullptr);
  return answer_line_;
}

void AnswerPanel::BuildInputs(QVBoxLayout& layout, const std::vector<std::string>& first_inputs) {
  auto* grid = new QGridLayout;
  input_rows_ = grid;
  const questions::Form* form = AnyForm(question_);
  const std::vector<questions::EntryWords> own = form ? PanelInputs(*form) : std::vector<questions::EntryWords>{};
  const int refusal_column = RefusalColumn(own);
  grid->setColumnStretch(refusal_column, 1);
  for (std::size_t i = 0; i < own.size(); ++i) {
    const questions::EntryWords& words = own[i];
    InputRow input{NewEntryRow(words, this), nullptr};
    if (i < first_inputs.size()) input.box->setText(QString::fromStdString(first_inputs[i]));
    const int line = static_cast<int>(i);
    AddEntryRow(*grid, line, input, refusal_column);
    if (words.OrEver()) {
      // The chart's own words for a horizon without end.
      input.ever = new QCheckBox(QStringLiteral("回数を限らない"), this);
      input.ever->setObjectName(FromView(words.name) + QStringLiteral("_ever"));
      grid->addWidget(input.ever, line, kEverColumn);
      connect(input.ever, &QCheckBox::toggled, input.box, &QWidget::setDisabled);
      connect(input.ever, &QCheckBox::toggled, this, &AnswerPanel::InputsEdited);
      // Clicked, not toggled: a box put back by SetInputTexts is no edit.
      connect(input.ever, &QCheckBox::clicked, this, [this, ever = input.ever] { emit UserEdited(ever); });
    }
    connect(input.box, &QLineEdit::textEdited, this, &AnswerPanel::InputsEdited);
    connect(input.box, &QLineEdit::textEdited, this, [this, box = input.box] { emit UserEdited(box); });
    inputs_.push_back(input);
  }
  layout.addLayout(grid);
  LabelInputs(questions::Model::FixedAmount);
}

// A drawdown is in 万円 on the fixed amount and in ％ on the fixed ratio:
// each model's form says its own.
void AnswerPanel::LabelInputs(Model model) {
  const questions::Form* form = PanelForm(question_, model);
  if (form == nullptr) return;
  const std::vector<questions::EntryWords> own = PanelInputs(*form);
  for (std::size_t i = 0; i < inputs_.size() && i < own.size(); ++i) {
    LabelEntryRow(inputs_[i], own[i]);
  }
}

bool AnswerPanel::Takes(Model model) const { return Asks(question_, model); }

bool AnswerPanel::Asks(questions::Question question, Model model) { return PanelForm(question, model) != nullptr; }

QLineEdit* AnswerPanel::Input(std::size_t input) const { return inputs_.at(input).box; }
QLabel* AnswerPanel::InputRefusal(std::size_t input) const { return inputs_.at(input).refusal; }
QCheckBox* AnswerPanel::Ever(std::size_t input) const { return inputs_.at(input).ever; }

std::vector<std::string> AnswerPanel::InputTexts() const {
  std::vector<std::string> texts;
  for (const InputRow& input : inputs_) {
    const bool ever = input.ever != nullptr && input.ever->isChecked();
    texts.push_back(ever ? std::string(kEver) : input.box->text().toStdString());
  }
  return texts;
}

std::vector<QLineEdit*> AnswerPanel::InputBoxes() const {
  std::vector<QLineEdit*> boxes;
  for (const InputRow& input : inputs_) boxes.push_back(input.box);
  return boxes;
}

void AnswerPanel::SetInputTexts(const std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < inputs_.size() && i < texts.size(); ++i) {
    const InputRow& input = inputs_[i];
    const bool ever = input.ever != nullptr && texts[i] == kEver;
    if (input.ever != nullptr) input.ever->setChecked(ever);
    // An ever keeps the count typed before it, greyed.
    if (!ever) input.box->setText(QString::fromStdString(texts[i]));
  }
  InputsEdited();
}

bool AnswerPanel::Settled() const { return !pause_.isActive() && !latest_->Busy(); }

void AnswerPanel::EntriesEdited(Model model, std::vector<std::string> entries) {
  if (model != model_) LabelInputs(model);
  model_ = model;
  entries_ = std::move(entries);
  InputsEdited();
}

void AnswerPanel::InputsEdited() {
  Grey();
  latest_->Drop();
  // What was asked is stopped: its progress goes with it, also where the
  // pause ends on a model the panel does not answer.
  progress_->Ended();
  pause_.start();
}

void AnswerPanel::PauseEnded() {
  if (Takes(model_)) Ask();
}

void AnswerPanel::Ask() {
  PanelAsked asked{question_, model_, InputTexts(), accepted_, entries_, Options()};
  // The typed answer travels beside the shown one, from the pool to here.
  auto slot = std::make_shared<PanelAnswer>();
  const questions::HistorySource* histories = &context_.histories;
  Compute(
      [asked, slot, histories](questions::Executor& executor) {
        *slot = AskPanel(asked, AnswerContext{*histories, executor});
        return slot->shown;
      },
      [this, slot, asked](const Shown&) { return ShowAnswer(*slot, asked.model, asked.entries); });
}

void AnswerPanel::Compute(LatestAnswer::Work work, ShowComputed show) {
  latest_->Ask(std::move(work), [this, show = std::move(show), inputs = InputTexts()](const Shown& shown) {
    progress_->Ended();
    if (show(shown)) accepted_ = inputs;
  });
  progress_->Started();
}

void AnswerPanel::ShowRefusal(std::size_t input, const std::string& message) {
  if (input < inputs_.size()) inputs_[input].refusal->setText(QString::fromStdString(message));
}

bool AnswerPanel::ShowAnswer(const PanelAnswer& answer, Model model, const std::vector<std::string>& entries) {
  for (const InputRow& input : inputs_) input.refusal->clear();
  if (answer.shown.answered && answer.answer) {
    SetWords(*answer_, QString::fromStdString(answer.shown.sentence));
    answer_->setEnabled(true);
    Answered(*answer.answer, model, entries);
    return true;
  }
  Grey();
  if (answer.page_refused || inputs_.empty()) return false;
  // A message about no input in particular stands beside the first.
  const std::vector<std::size_t> first{0};
  for (const std::size_t i : answer.shown.refused.empty() ? first : answer.shown.refused) {
    ShowRefusal(i, answer.shown.sentence);
  }
  return false;
}

void AnswerPanel::Answered(const questions::Answer&, Model, const std::vector<std::string>&) {}

void AnswerPanel::Stop() {
  pause_.stop();
  latest_->Drop();
  progress_->Ended();
  Grey();
}

// The last answer stays, greyed, until the next is shown.
void AnswerPanel::Grey() {
  answer_->setEnabled(false);
  Greyed();
}

}  // namespace tovek::planner
