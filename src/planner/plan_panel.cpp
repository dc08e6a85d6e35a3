// SPDX-License-Identifier: MIT
#include "planner/plan_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "planner/answer_copy.h"
#include "planner/answer_label.h"
#include "planner/chart_view.h"
#include "planner/latest_answer.h"
#include "planner/refusal_colour.h"
#include "questions/executor.h"

namespace tovek::planner {
namespace {

using questions::Model;

// The target the panel opens with, in ％.
constexpr const char* kFirstTarget = "1";

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const questions::EntryWords& WordsOf(std::span<const questions::EntryWords> words, std::string_view name) {
  return *std::find_if(words.begin(), words.end(), [name](const questions::EntryWords& w) { return w.name == name; });
}

// The target's entry as the capital's form describes it.
const questions::EntryWords& TargetWords() { return WordsOf(PanelForm(questions::Question::Capital, Model::FixedAmount)->entries, "TARGET"); }
const questions::EntryWords& BetRateWords() { return WordsOf(questions::PageEntries(Model::FixedRatio), "BET_RATE"); }
const questions::EntryWords& CapitalWords(Model model) { return WordsOf(questions::PageEntries(model), "CAPITAL"); }

int FullWidthChars(const QWidget& widget, int count) {
  return widget.fontMetrics().horizontalAdvance(QString(count, QChar(0x5B57)));
}

void Show(QLabel& label, const Shown& shown) {
  label.setText(QString::fromStdString(shown.sentence));
  label.setEnabled(true);
}

enum Column { kTitle, kBox, kUnit, kRefusal };

}  // namespace

PlanPanel::PlanPanel(PanelContext context, QWidget* parent)
    : AnswerPanel(questions::Question::Capital, FromView(CapitalWords(Model::FixedAmount).label), {}, context, parent),
      context_(context),
      accepted_target_(kFirstTarget) {
  setObjectName(QStringLiteral("plan"));
  pause_.setSingleShot(true);
  pause_.setInterval(context.pause_ms);
  connect(&pause_, &QTimer::timeout, this, &PlanPanel::PauseEnded);
  slow_.setSingleShot(true);
  slow_.setInterval(kProgressAfterMs);
  connect(&slow_, &QTimer::timeout, this, &PlanPanel::ShowProgress);
  latest_ = new LatestAnswer(context.pool, this);
  // The panel's 停止 stops its own answers too.
  connect(findChild<QPushButton*>(QStringLiteral("stop")), &QPushButton::clicked, this, &PlanPanel::StopAnswers);

  auto& layout = static_cast<QVBoxLayout&>(*this->layout());
  layout.insertWidget(0, BuildTarget());

  chart_ = new ChartView(QStringLiteral("賭け率の図"), this);
  readout_ = ChartReadout(*chart_, this);
  Body().addWidget(chart_, 1);
  Body().addWidget(readout_);
  ShowModel();
}

// The target's row, generated from its entry, then a row for each answer.
QWidget* PlanPanel::BuildTarget() {
  auto* rows = new QWidget(this);
  auto* grid = new QGridLayout(rows);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setColumnStretch(kRefusal, 1);
  const questions::EntryWords& words = TargetWords();
  auto* label = new QLabel(FromView(words.label), rows);
  target_ = new QLineEdit(QString::fromLatin1(kFirstTarget), rows);
  target_->setObjectName(FromView(words.name));
  target_->setAccessibleName(label->text());
  target_->setMinimumWidth(FullWidthChars(*target_, 7));
  label->setBuddy(target_);
  auto* unit = new QLabel(FromView(words.unit), rows);
  target_->setAccessibleDescription(unit->text());
  target_refusal_ = new QLabel(rows);
  target_refusal_->setObjectName(FromView(words.name) + QStringLiteral("_refusal"));
  target_refusal_->setAccessibleDescription(label->text() + QStringLiteral("の注意"));
  target_refusal_->setBuddy(target_);
  target_refusal_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ShowAsRefusal(*target_refusal_);
  target_refusal_->setWordWrap(true);
  target_refusal_->setMinimumWidth(FullWidthChars(*target_refusal_, 14));
  grid->addWidget(label, 0, kTitle, Qt::AlignRight);
  grid->addWidget(target_, 0, kBox);
  grid->addWidget(unit, 0, kUnit);
  grid->addWidget(target_refusal_, 0, kRefusal);
  connect(target_, &QLineEdit::textEdited, this, [this] {
    TargetEdited();
    emit UserEdited(target_);
  });

  // The capital's sentence is the one the panel's own line shows: it moves
  // here, with its コピー button, beside the other answers.
  QLabel& capital = AnswerLabel();
  auto* capital_copy = findChild<QPushButton*>(capital.objectName() + QStringLiteral("_copy"));
  capital.setParent(rows);
  capital_copy->setParent(rows);
  const auto add = [grid, rows](int line, const QString& title, QLabel* answer, QPushButton* copy) {
    auto* heading = new QLabel(title, rows);
    heading->setBuddy(answer);
    grid->addWidget(heading, line, kTitle, Qt::AlignRight | Qt::AlignTop);
    grid->addLayout(WithCopyButton(*answer, copy), line, kBox, 1, kRefusal - kBox + 1);
    return heading;
  };
  add(1, capital.accessibleDescription(), &capital, capital_copy);
  bet_rate_ = NewAnswerLabel(this, "bet_rate", FromView(BetRateWords().label));
  bet_rate_copy_ = CopyButton(*bet_rate_, bet_rate_->accessibleDescription(), rows);
  bet_rate_title_ = add(2, bet_rate_->accessibleDescription(), bet_rate_, bet_rate_copy_);
  kelly_ = NewAnswerLabel(this, "kelly", QStringLiteral("ケリー基準"));
  kelly_copy_ = CopyButton(*kelly_, kelly_->accessibleDescription(), rows);
  kelly_title_ = add(3, kelly_->accessibleDescription(), kelly_, kelly_copy_);
  // In their place on the fixed amount, why they are not there.
  note_ = new QLabel(rows);
  note_->setObjectName(QStringLiteral("note"));
  note_->setWordWrap(true);
  note_->setText(QStringLiteral("%1には%2がないため、%3だけを答えます")
                     .arg(FromView(questions::PageName(Model::FixedAmount)), FromView(BetRateWords().label),
                          FromView(CapitalWords(Model::FixedAmount).label)));
  note_->setAccessibleName(note_->text());
  grid->addWidget(note_, 4, kBox, 1, kRefusal - kBox + 1);
  return rows;
}

// The panel asks for its chart at its smallest, and for no more height as
// it narrows, so that the other tabs size the window as they did before
// this one; the chart takes the height left under the answers.
QSize PlanPanel::sizeHint() const {
  QSize hint = AnswerPanel::sizeHint();
  if (!chart_->isHidden()) hint.rheight() -= chart_->sizeHint().height() - chart_->minimumHeight();
  return hint;
}

// The fixed amount has no bet rate: only its capital is asked, and a line
// says why the rest is not shown.
void PlanPanel::ShowModel() {
  const bool has_bet_rate = PanelForm(questions::Question::BetRate, model_) != nullptr;
  for (QWidget* part : std::initializer_list<QWidget*>{bet_rate_title_, bet_rate_, bet_rate_copy_, kelly_title_, kelly_,
                                                        kelly_copy_, chart_, readout_}) {
    part->setVisible(has_bet_rate);
  }
  note_->setVisible(!has_bet_rate);
}

bool PlanPanel::Takes(Model model) const { return Asks(model); }

bool PlanPanel::Asks(Model model) {
  return model != Model::History && AnswerPanel::Asks(questions::Question::Capital, model);
}

void PlanPanel::EntriesEdited(Model model, std::vector<std::string> entries) {
  const bool changed = model != model_;
  model_ = model;
  entries_ = std::move(entries);
  if (changed) ShowModel();
  TargetEdited();
}

bool PlanPanel::Settled() const { return !pause_.isActive() && !latest_->Busy(); }

std::vector<std::string> PlanPanel::InputTexts() const { return {target_->text().toStdString()}; }

void PlanPanel::SetInputTexts(const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  target_->setText(QString::fromStdString(texts.front()));
  TargetEdited();
}

void PlanPanel::TargetEdited() {
  Grey();
  latest_->Drop();
  pause_.start();
}

void PlanPanel::PauseEnded() {
  if (!Takes(model_)) return;
  const PlanAsked asked{model_, entries_, target_->text().toStdString(), accepted_target_};
  // The answers travel beside the shown one, from the pool to here.
  auto slot = std::make_shared<PlanAnswers>();
  const questions::HistorySource* histories = &context_.histories;
  latest_->Ask(
      [asked, slot, histories](questions::Executor& executor) {
        *slot = AskPlan(asked, AnswerContext{*histories, executor});
        return Shown{true, {}, {}};
      },
      [this, slot, target = asked.target](const Shown& shown) {
        if (shown.answered) {
          ShowAnswers(*slot, target);
        } else {
          ShowFailure(shown.sentence);
        }
      });
  slow_.start();
}

void PlanPanel::ShowAnswers(const PlanAnswers& answers, const std::string& target) {
  slow_.stop();
  Progress().hide();
  target_refusal_->clear();
  if (answers.target_refusal) target_refusal_->setText(QString::fromStdString(*answers.target_refusal));
  if (answers.page_refused || answers.target_refusal || !answers.capital) return;
  accepted_target_ = target;
  Show(CapitalLabel(), *answers.capital);
  if (answers.bet_rate) Show(*bet_rate_, *answers.bet_rate);
  if (answers.kelly) Show(*kelly_, *answers.kelly);
  sweep_range_ = answers.sweep_range;
  if (answers.chart) {
    chart_->SetChart(*answers.chart, answers.readouts);
  } else {
    chart_->Clear();
  }
  chart_->setEnabled(true);
}

// The computation itself failed (memory, most likely): its reason stands in
// the capital's line, and the rest keeps its last answers, greyed.
void PlanPanel::ShowFailure(const std::string& reason) {
  slow_.stop();
  Progress().hide();
  Show(CapitalLabel(), Shown{false, reason, {}});
}

void PlanPanel::ShowProgress() {
  if (latest_->Busy()) Progress().show();
}

void PlanPanel::StopAnswers() {
  pause_.stop();
  slow_.stop();
  latest_->Drop();
  Progress().hide();
  Grey();
}

// The last answers stay, greyed, until the next are shown.
void PlanPanel::Grey() {
  for (QWidget* part : std::initializer_list<QWidget*>{&CapitalLabel(), bet_rate_, kelly_, chart_}) {
    if (part != nullptr) part->setEnabled(false);
  }
}

}  // namespace tovek::planner
