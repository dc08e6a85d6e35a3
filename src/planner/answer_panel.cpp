// SPDX-License-Identifier: MIT
#include "planner/answer_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "planner/answer_copy.h"
#include "planner/answer_label.h"
#include "planner/latest_answer.h"
#include "planner/refusal_colour.h"
#include "questions/executor.h"

namespace tovek::planner {
namespace {

using questions::Model;

constexpr std::array kModels{Model::FixedAmount, Model::FixedRatio, Model::History};

// The word that stands for a horizon without end, as tovek-calc reads it.
constexpr std::string_view kEver = "ever";

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const questions::Form* AnyForm(questions::Question question) {
  for (const Model model : kModels) {
    if (const questions::Form* form = PanelForm(question, model)) return form;
  }
  return nullptr;
}

int FullWidthChars(const QWidget& widget, int count) {
  return widget.fontMetrics().horizontalAdvance(QString(count, QChar(0x5B57)));
}

enum Column { kLabel, kBox, kUnit, kEverColumn, kRefusal };

}  // namespace

AnswerPanel::AnswerPanel(questions::Question question, const QString& title, std::vector<std::string> first_inputs,
                         PanelContext context, QWidget* parent)
    : QWidget(parent), question_(question), context_(context) {
  const questions::Form* form = AnyForm(question);
  setObjectName(form ? FromView(form->command) : title);
  pause_.setSingleShot(true);
  pause_.setInterval(context.pause_ms);
  connect(&pause_, &QTimer::timeout, this, &AnswerPanel::PauseEnded);
  slow_.setSingleShot(true);
  slow_.setInterval(kProgressAfterMs);
  connect(&slow_, &QTimer::timeout, this, &AnswerPanel::ShowProgress);
  latest_ = new LatestAnswer(context.pool, this);

  auto* layout = new QVBoxLayout(this);
  BuildInputs(*layout, first_inputs);
  answer_ = NewAnswerLabel(this, "answer", title);
  layout->addLayout(WithCopyButton(*answer_, CopyButton(*answer_, title, this)));

  progress_ = new QWidget(this);
  progress_->setObjectName(QStringLiteral("progress"));
  auto* row = new QHBoxLayout(progress_);
  row->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QProgressBar(progress_);
  bar->setRange(0, 0);  // how far it is is not known: it only moves
  bar->setAccessibleName(QStringLiteral("計算中"));
  bar->setTextVisible(false);
  stop_ = new QPushButton(QStringLiteral("停止"), progress_);
  stop_->setObjectName(QStringLiteral("stop"));
  connect(stop_, &QPushButton::clicked, this, &AnswerPanel::Stop);
  row->addWidget(bar, 1);
  row->addWidget(stop_);
  progress_->hide();
  layout->addWidget(progress_);

  body_ = new QVBoxLayout;
  layout->addLayout(body_, 1);
  // A panel of a sentence alone keeps it under its inputs.
  layout->addStretch(0);
  accepted_ = InputTexts();
}

AnswerPanel::~AnswerPanel() = default;

void AnswerPanel::BuildInputs(QVBoxLayout& layout, const std::vector<std::string>& first_inputs) {
  auto* grid = new QGridLayout;
  grid->setColumnStretch(kRefusal, 1);
  const questions::Form* form = AnyForm(question_);
  const std::size_t count = form ? form->lead.size() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const questions::EntryWords& words = form->lead[i];
    InputRow input{new QLabel(this), new QLineEdit(this), new QLabel(this), nullptr, new QLabel(this)};
    input.box->setObjectName(FromView(words.name));
    input.box->setMinimumWidth(FullWidthChars(*input.box, 7));
    if (i < first_inputs.size()) input.box->setText(QString::fromStdString(first_inputs[i]));
    input.label->setBuddy(input.box);
    input.refusal->setBuddy(input.box);
    input.refusal->setObjectName(FromView(words.name) + QStringLiteral("_refusal"));
    input.refusal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ShowAsRefusal(*input.refusal);
    input.refusal->setWordWrap(true);
    input.refusal->setMinimumWidth(FullWidthChars(*input.refusal, 14));
    const int line = static_cast<int>(i);
    grid->addWidget(input.label, line, kLabel, Qt::AlignRight);
    grid->addWidget(input.box, line, kBox);
    grid->addWidget(input.unit, line, kUnit);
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
    grid->addWidget(input.refusal, line, kRefusal);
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
  for (std::size_t i = 0; i < inputs_.size() && i < form->lead.size(); ++i) {
    const questions::EntryWords& words = form->lead[i];
    const InputRow& input = inputs_[i];
    input.label->setText(FromView(words.label));
    input.unit->setText(FromView(words.unit));
    input.box->setAccessibleName(input.label->text());
    input.box->setAccessibleDescription(input.unit->text());
    input.refusal->setAccessibleDescription(input.label->text() + QStringLiteral("の注意"));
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
  pause_.start();
}

void AnswerPanel::PauseEnded() {
  if (!Takes(model_)) return;
  PanelAsked asked{question_, model_, InputTexts(), accepted_, entries_, Options()};
  // The typed answer travels beside the shown one, from the pool to here.
  auto slot = std::make_shared<PanelAnswer>();
  const questions::HistorySource* histories = &context_.histories;
  latest_->Ask(
      [asked, slot, histories](questions::Executor& executor) {
        *slot = AskPanel(asked, AnswerContext{*histories, executor});
        return slot->shown;
      },
      [this, slot, asked](const Shown&) { ShowAnswer(*slot, asked.inputs, asked.model, asked.entries); });
  slow_.start();
}

void AnswerPanel::ShowAnswer(const PanelAnswer& answer, const std::vector<std::string>& inputs, Model model,
                             const std::vector<std::string>& entries) {
  HideProgress();
  for (const InputRow& input : inputs_) input.refusal->clear();
  if (answer.shown.answered && answer.answer) {
    accepted_ = inputs;
    answer_->setText(QString::fromStdString(answer.shown.sentence));
    answer_->setEnabled(true);
    Answered(*answer.answer, model, entries);
    return;
  }
  Grey();
  if (answer.page_refused || inputs_.empty()) return;
  // A message about no input in particular stands beside the first.
  const std::vector<std::size_t> first{0};
  for (const std::size_t i : answer.shown.refused.empty() ? first : answer.shown.refused) {
    if (i < inputs_.size()) inputs_[i].refusal->setText(QString::fromStdString(answer.shown.sentence));
  }
}

void AnswerPanel::Answered(const questions::Answer&, Model, const std::vector<std::string>&) {}

void AnswerPanel::Stop() {
  pause_.stop();
  slow_.stop();
  latest_->Drop();
  HideProgress();
  Grey();
}

void AnswerPanel::ShowProgress() {
  if (latest_->Busy()) progress_->show();
}

void AnswerPanel::HideProgress() {
  slow_.stop();
  progress_->hide();
}

// The last answer stays, greyed, until the next is shown.
void AnswerPanel::Grey() {
  answer_->setEnabled(false);
  Greyed();
}

}  // namespace tovek::planner
