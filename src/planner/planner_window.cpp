// SPDX-License-Identifier: MIT
#include "planner/planner_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QScrollArea>
#include <QTabWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "planner/curve_panel.h"
#include "planner/entry_form.h"
#include "planner/heat_map_panel.h"
#include "planner/history_panel.h"
#include "planner/latest_answer.h"

namespace tovek::planner {
namespace {

using questions::Model;

constexpr std::array kModels{Model::FixedAmount, Model::FixedRatio, Model::History};

std::size_t IndexOf(Model model) {
  return static_cast<std::size_t>(std::find(kModels.begin(), kModels.end(), model) - kModels.begin());
}

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The entries the window opens with the first time: the designed window's
// own, and for a history only its capital.
std::vector<std::string> FirstEntries(Model model) {
  switch (model) {
    case Model::FixedAmount: return {"60", "10", "10", "200"};
    case Model::FixedRatio: return {"40", "2", "5", "300", "50"};
    case Model::History: break;
  }
  return {"", "200"};
}

QString EntriesKey(Model model) { return QStringLiteral("entries/") + FromView(questions::ModelName(model)); }

// An answer that is not the entries' as they stand stays, greyed.
void Grey(QLabel& label) { label.setEnabled(false); }

void Show(QLabel& label, const std::string& sentence) {
  label.setText(QString::fromStdString(sentence));
  label.setEnabled(true);
}

// A scrolling tab takes the focus on its own: a screen reader names it by
// its tab.
void NameByItsTab(QTabWidget& tabs, int tab) { tabs.widget(tab)->setAccessibleName(tabs.tabText(tab)); }

}  // namespace

PlannerWindow::PlannerWindow() {
  setObjectName(QStringLiteral("PlannerWindow"));
  setWindowTitle(QStringLiteral("破産確率プランナー"));
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, &PlannerWindow::PauseEnded);
  page_answer_ = new LatestAnswer(pool_, this);
  true_answer_ = new LatestAnswer(pool_, this);
  for (const Model model : kModels) accepted_[IndexOf(model)] = FirstEntries(model);
  Build();
  for (const Model model : kModels) Form(model).SetTexts(FirstEntries(model));
  ChooseModel(Model::FixedAmount);
}

// No computation outlives the window: what still runs ends first, and its
// answer, queued for objects that are gone, is never shown.
PlannerWindow::~PlannerWindow() {
  pool_.clear();
  pool_.waitForDone();
}

void PlannerWindow::Build() {
  setAcceptDrops(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildModelChooser());
  forms_ = new QStackedWidget(this);
  for (const Model model : kModels) {
    auto* form = new EntryForm(model, forms_);
    form_of_[IndexOf(model)] = form;
    forms_->addWidget(form);
    connect(form, &EntryForm::Edited, this, &PlannerWindow::EntriesEdited);
  }
  layout->addWidget(forms_);
  layout->addWidget(BuildRuinPanel());
  layout->addWidget(BuildAnswerTabs(), 1);
}

QWidget* PlannerWindow::BuildModelChooser() {
  auto* box = new QGroupBox(QStringLiteral("モデル"), this);
  box->setObjectName(QStringLiteral("models"));
  auto* row = new QHBoxLayout(box);
  models_ = new QButtonGroup(box);
  for (const Model model : kModels) {
    auto* button = new QRadioButton(FromView(questions::PageName(model)), box);
    button->setObjectName(FromView(questions::ModelName(model)));
    models_->addButton(button, static_cast<int>(IndexOf(model)));
    row->addWidget(button);
  }
  row->addStretch(1);
  // Toggled, not clicked: a screen reader checks a radio button through
  // its toggle action, which clicks nothing.
  connect(models_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    const Model model = kModels.at(static_cast<std::size_t>(id));
    if (checked && model != CurrentModel()) ChooseModel(model);
  });
  return box;
}

QWidget* PlannerWindow::BuildRuinPanel() {
  auto* panel = new QGroupBox(QStringLiteral("破産確率"), this);
  panel->setObjectName(QStringLiteral("ruin_panel"));
  auto* rows = new QFormLayout(panel);
  const auto answer_label = [panel](const char* name, const QString& title) {
    auto* label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleDescription(title);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    label->setWordWrap(true);
    // A bracket stands on one line; a history's longer sentence wraps.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("100.000％＜破産確率≦100.000％")));
    return label;
  };
  page_ruin_ = answer_label("page_ruin", QStringLiteral("ページの計算"));
  true_ruin_ = answer_label("true_ruin", QStringLiteral("真の値"));
  true_ruin_title_ = new QLabel(true_ruin_->accessibleDescription(), panel);
  true_ruin_title_->setBuddy(true_ruin_);
  rows->addRow(page_ruin_->accessibleDescription(), page_ruin_);
  rows->addRow(true_ruin_title_, true_ruin_);
  return panel;
}

QWidget* PlannerWindow::BuildAnswerTabs() {
  answer_tabs_ = new QTabWidget(this);
  answer_tabs_->setObjectName(QStringLiteral("answers"));
  answer_tabs_->setAccessibleName(QStringLiteral("答え"));
  using questions::Question;
  AddPanel(QStringLiteral("期間"), new CurvePanel(Context()));
  AddPanel(QStringLiteral("目標"), new AnswerPanel(Question::Goal, QStringLiteral("目標"), {"400", "1000"}, Context()));
  AddPanel(QStringLiteral("ドローダウン"),
           new AnswerPanel(Question::Drawdown, QStringLiteral("ドローダウン"), {"30", "500"}, Context()));
  // The heat map and the history's answers are tall: they scroll in their
  // tabs rather than make the window higher than a screen.
  heat_map_ = new HeatMapPanel(pool_, this);
  NameByItsTab(*answer_tabs_, answer_tabs_->addTab(Scrolling(heat_map_), QStringLiteral("感度")));
  history_ = new HistoryPanel(Form(Model::History), pool_, histories_, this);
  NameByItsTab(*answer_tabs_, answer_tabs_->addTab(Scrolling(history_), QStringLiteral("取引の記録")));
  return answer_tabs_;
}

QScrollArea* PlannerWindow::Scrolling(QWidget* panel) {
  auto* area = new QScrollArea(this);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(panel);
  return area;
}

// The tab that holds `panel`, scrolling or not.
int PlannerWindow::TabOf(QWidget* panel) const {
  for (int i = 0; i < answer_tabs_->count(); ++i) {
    QWidget* page = answer_tabs_->widget(i);
    if (page == panel || page->isAncestorOf(panel)) return i;
  }
  return -1;
}

void PlannerWindow::AddPanel(const QString& title, AnswerPanel* panel) {
  answer_tabs_->addTab(panel, title);
  panels_.push_back(panel);
}

Model PlannerWindow::CurrentModel() const { return kModels.at(static_cast<std::size_t>(forms_->currentIndex())); }

EntryForm& PlannerWindow::Form(Model model) const { return *form_of_.at(IndexOf(model)); }

bool PlannerWindow::Settled() const {
  return !pause_.isActive() && !page_answer_->Busy() && !true_answer_->Busy() && !heat_map_->Busy() &&
         history_->Settled() && std::all_of(panels_.begin(), panels_.end(), [](const AnswerPanel* panel) { return panel->Settled(); });
}

void PlannerWindow::Open(Model model, std::span<const std::string> entries) {
  Form(model).SetTexts(entries);
  ChooseModel(model);
}

void PlannerWindow::ChooseModel(Model model) {
  forms_->setCurrentIndex(static_cast<int>(IndexOf(model)));
  models_->button(static_cast<int>(IndexOf(model)))->setChecked(true);
  // The stack takes the height of the shown form alone, so that the panel
  // follows its last entry.
  for (const Model other : kModels) {
    const auto policy = other == model ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    Form(other).setSizePolicy(policy, policy);
  }
  forms_->adjustSize();
  const bool has_true = HasTrueRuin(model);
  true_ruin_title_->setVisible(has_true);
  true_ruin_->setVisible(has_true);
  page_ruin_->clear();
  true_ruin_->clear();
  for (AnswerPanel* panel : panels_) answer_tabs_->setTabEnabled(answer_tabs_->indexOf(panel), panel->Takes(model));
  // The heat map varies a page's entries; the history's panel reads a file.
  answer_tabs_->setTabEnabled(TabOf(heat_map_), model != Model::History);
  answer_tabs_->setTabEnabled(TabOf(history_), model == Model::History);
  EntriesEdited();
}

// The page's bracket takes microseconds and follows every key at once; a
// history is read from its file, and the true bracket may refine the ruin
// base in fifty digits: they wait for the pause.
void PlannerWindow::EntriesEdited() {
  const Model model = CurrentModel();
  if (HasTrueRuin(model)) {
    AskPageRuin();
    Grey(*true_ruin_);
    true_answer_->Drop();
  } else {
    Grey(*page_ruin_);
    page_answer_->Drop();
  }
  pause_.start();
  for (AnswerPanel* panel : panels_) panel->EntriesEdited(model, Form(model).Texts());
}

void PlannerWindow::PauseEnded() {
  const Model model = CurrentModel();
  if (model != Model::History) heat_map_->SetEntries(model, Form(model).Texts());
  if (!HasTrueRuin(model)) {
    AskPageRuin();
    return;
  }
  const std::vector<std::string> entries = Form(model).Texts();
  const questions::HistorySource* histories = &histories_;
  true_answer_->Ask(
      [model, entries, histories](questions::Executor& executor) {
        return TrueRuin(model, entries, AnswerContext{*histories, executor});
      },
      [this](const Shown& shown) { ShowTrueRuin(shown); });
}

void PlannerWindow::AskPageRuin() {
  const Model model = CurrentModel();
  std::vector<std::string> entries = Form(model).Texts();
  const std::vector<std::string> accepted = accepted_[IndexOf(model)];
  const questions::HistorySource* histories = &histories_;
  page_answer_->Ask(
      [model, entries, accepted, histories](questions::Executor& executor) {
        return PageRuin(model, entries, accepted, AnswerContext{*histories, executor});
      },
      [this, model, entries](const Shown& shown) { ShowPageRuin(model, entries, shown); });
}

void PlannerWindow::ShowPageRuin(Model model, const std::vector<std::string>& entries, const Shown& shown) {
  EntryForm& form = Form(model);
  if (shown.answered) {
    accepted_[IndexOf(model)] = entries;
    form.ClearRefusals();
    Show(*page_ruin_, shown.sentence);
    return;
  }
  // A message about no entry in particular stands beside the first.
  const std::vector<std::size_t> first{0};
  form.ShowRefusal(shown.refused.empty() ? first : shown.refused, QString::fromStdString(shown.sentence));
  Grey(*page_ruin_);
  Grey(*true_ruin_);
}

void PlannerWindow::ShowTrueRuin(const Shown& shown) {
  // A refusal is the page's, shown beside its entry; the true bracket
  // keeps its last value, greyed.
  if (shown.answered) Show(*true_ruin_, shown.sentence);
}

void PlannerWindow::RestoreSettings() {
  QSettings settings;
  for (const Model model : kModels) {
    const QStringList saved = settings.value(EntriesKey(model)).toStringList();
    std::vector<std::string> texts;
    for (const QString& text : saved) texts.push_back(text.toStdString());
    if (texts.size() == Form(model).Count()) Form(model).SetTexts(texts);
  }
  const QString name = settings.value(QStringLiteral("model")).toString();
  for (const Model model : kModels) {
    if (name == FromView(questions::ModelName(model))) ChooseModel(model);
  }
  restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
  EntriesEdited();
}

void PlannerWindow::SaveSettings() const {
  QSettings settings;
  for (const Model model : kModels) {
    QStringList texts;
    for (const std::string& text : Form(model).Texts()) texts << QString::fromStdString(text);
    settings.setValue(EntriesKey(model), texts);
  }
  settings.setValue(QStringLiteral("model"), FromView(questions::ModelName(CurrentModel())));
  settings.setValue(QStringLiteral("geometry"), saveGeometry());
}

// A trade file dropped anywhere on the window opens as the history.
void PlannerWindow::dragEnterEvent(QDragEnterEvent* event) { history_->dragEnterEvent(event); }

void PlannerWindow::dropEvent(QDropEvent* event) {
  ChooseModel(Model::History);
  answer_tabs_->setCurrentIndex(TabOf(history_));
  history_->dropEvent(event);
}

void PlannerWindow::closeEvent(QCloseEvent* event) {
  SaveSettings();
  QWidget::closeEvent(event);
}

}  // namespace tovek::planner
