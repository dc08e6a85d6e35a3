// SPDX-License-Identifier: MIT
#include "planner/plan_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "planner/answer_copy.h"
#include "planner/answer_label.h"
#include "planner/chart_view.h"
#include "planner/entry_row.h"
#include "planner/label_words.h"
#include "planner/latest_answer.h"
#include "planner/qt_text.h"
#include "questions/executor.h"
#include "render/planning_words.h"

namespace tovek::planner {
namespace {

using questions::Model;

// The target the panel opens with, in ％.
constexpr const char* kFirstTarget = "1";

const questions::EntryWords& WordsOf(std::span<const questions::EntryWords> words, std::string_view name) {
  return *std::find_if(words.begin(), words.end(), [name](const questions::EntryWords& w) { return w.name == name; });
}

const questions::EntryWords& BetRateWords() { return WordsOf(questions::PageEntries(Model::FixedRatio), "BET_RATE"); }
const questions::EntryWords& CapitalWords(Model model) { return WordsOf(questions::PageEntries(model), "CAPITAL"); }

void Show(QLabel& label, const Shown& shown) {
  SetWords(label, QString::fromStdString(shown.sentence));
  label.setEnabled(true);
}

// The inputs' rows' columns: a heading in the label's, then the answer
// from the box's on.
constexpr int kTitle = kEntryLabelColumn;
constexpr int kAnswer = kEntryBoxColumn;

}  // namespace

PlanPanel::PlanPanel(PanelContext context, QWidget* parent)
    : AnswerPanel(questions::Question::Capital, FromView(CapitalWords(Model::FixedAmount).label), {kFirstTarget},
                  context, parent) {
  setObjectName(QStringLiteral("plan"));
  BuildAnswers();
  chart_ = new ChartView(QStringLiteral("賭け率の図"), this);
  readout_ = ChartReadout(*chart_, this);
  Body().addWidget(chart_, 1);
  Body().addWidget(readout_);
  ShowModel();
}

// Under the target's row, a row for each answer.
void PlanPanel::BuildAnswers() {
  QGridLayout& grid = InputRows();
  // To the rows' right edge: the answers take the width of the inputs'
  // boxes, units and messages.
  const int answers_width = -1;
  int line = static_cast<int>(InputCount());
  const auto add = [this, &grid, &line](QLabel* answer, QLayout* with_copy) {
    auto* heading = new QLabel(answer->accessibleDescription(), this);
    heading->setBuddy(answer);
    grid.addWidget(heading, line, kTitle, Qt::AlignRight | Qt::AlignTop);
    grid.addLayout(with_copy, line++, kAnswer, 1, answers_width);
    return heading;
  };
  // The capital's sentence is the one the panel's own line shows: it moves
  // here, with its コピー button, beside the other answers.
  add(&CapitalLabel(), TakeAnswerLine());
  bet_rate_ = NewAnswerLabel(this, "bet_rate", FromView(BetRateWords().label));
  bet_rate_copy_ = CopyButton(*bet_rate_, bet_rate_->accessibleDescription(), this);
  bet_rate_title_ = add(bet_rate_, WithCopyButton(*bet_rate_, bet_rate_copy_));
  kelly_ = NewAnswerLabel(this, "kelly", FromView(render::kKellyName));
  kelly_copy_ = CopyButton(*kelly_, kelly_->accessibleDescription(), this);
  kelly_title_ = add(kelly_, WithCopyButton(*kelly_, kelly_copy_));
  // In their place on the fixed amount, why they are not there.
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("note"));
  note_->setWordWrap(true);
  note_->setText(QString::fromStdString(render::OnlyCapitalOfFixedAmount()));
  note_->setAccessibleName(note_->text());
  grid.addWidget(note_, line, kAnswer, 1, answers_width);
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
  const bool has_bet_rate = PanelForm(questions::Question::BetRate, AskedModel()) != nullptr;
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
  const bool changed = model != AskedModel();
  AnswerPanel::EntriesEdited(model, std::move(entries));
  if (changed) ShowModel();
}

void PlanPanel::Ask() {
  const PlanAsked asked{AskedModel(), AskedEntries(), InputTexts().front(), AcceptedInputs().front()};
  // The answers travel beside the shown one, from the pool to here.
  auto slot = std::make_shared<PlanAnswers>();
  const questions::HistorySource* histories = &Histories();
  Compute(
      [asked, slot, histories](questions::Executor& executor) {
        *slot = AskPlan(asked, AnswerContext{*histories, executor});
        return Shown{true, {}, {}};
      },
      [this, slot](const Shown& shown) {
        if (shown.answered) return ShowAnswers(*slot);
        ShowFailure(shown.sentence);
        return false;
      });
}

bool PlanPanel::ShowAnswers(const PlanAnswers& answers) {
  ShowRefusal(0, answers.target_refusal.value_or(std::string()));
  if (answers.page_refused || answers.target_refusal || !answers.capital) return false;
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
  return true;
}

// The computation itself failed (memory, most likely): its reason stands in
// the capital's line, and the rest keeps its last answers, greyed.
void PlanPanel::ShowFailure(const std::string& reason) { Show(CapitalLabel(), Shown{false, reason, {}}); }

// The last answers stay, greyed, until the next are shown.
void PlanPanel::Greyed() {
  for (QWidget* part : std::initializer_list<QWidget*>{bet_rate_, kelly_, chart_}) {
    if (part != nullptr) part->setEnabled(false);
  }
}

}  // namespace tovek::planner
