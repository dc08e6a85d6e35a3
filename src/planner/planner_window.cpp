// SPDX-License-Identifier: MIT
#include "planner/planner_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "planner/answer_copy.h"
#include "planner/curve_panel.h"
#include "planner/entry_form.h"
#include "planner/focus_frame.h"
#include "planner/heat_map_panel.h"
#include "planner/label_words.h"
#include "planner/history_answers.h"
#include "planner/history_panel.h"
#include "planner/latest_answer.h"
#include "planner/plan_panel.h"
#include "planner/qt_text.h"
#include "planner/reading_panel.h"

namespace tovek::planner {
namespace {

using questions::Model;

constexpr std::array kModels{Model::FixedAmount, Model::FixedRatio, Model::History};

std::size_t IndexOf(Model model) {
  return static_cast<std::size_t>(std::find(kModels.begin(), kModels.end(), model) - kModels.begin());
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
  SetWords(label, QString::fromStdString(sentence));
  label.setEnabled(true);
}

// What an undo button's tip says: the step it takes back, and its keys.
QString StepTip(const QString& action, const QString& step, const QAction& keys) {
  const QString shortcut = keys.shortcut().toString(QKeySequence::NativeText);
  return step.isEmpty() ? QStringLiteral("%1（%2）").arg(action, shortcut)
                        : QStringLiteral("%1：%2（%3）").arg(action, step, shortcut);
}

// The name of an input in the steps: a box's label, a tick box's words.
QString InputName(const QWidget& input) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&input)) return button->text();
  return input.accessibleName();
}

// The answer tabs behind the first, in their order: each tab's title, and
// whether it answers on a model, known from the questions before its panel
// is made, so that a tab not made yet is enabled as it will be.
struct HiddenTab {
  const char* title;
  bool (*takes)(Model model);
};

const std::array<HiddenTab, 5> kHiddenTabs{{
    {"目標", [](Model model) { return AnswerPanel::Asks(questions::Question::Goal, model); }},
    {"ドローダウン", [](Model model) { return AnswerPanel::Asks(questions::Question::Drawdown, model); }},
    {"資金計画", &PlanPanel::Asks},
    {"感度", &HeatMapPanel::Asks},
    {"取引の記録", &HistoryPanel::Asks},
}};

QString TitleOf(const HiddenTab& tab) { return QString::fromUtf8(tab.title); }

}  // namespace

PlannerWindow::PlannerWindow(Building building) {
  setObjectName(QStringLiteral("PlannerWindow"));
  setWindowTitle(QStringLiteral("破産確率プランナー"));
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, &PlannerWindow::PauseEnded);
  typing_.setSingleShot(true);
  typing_.setInterval(kTypingStepMs);
  connect(&typing_, &QTimer::timeout, this, &PlannerWindow::EndTyping);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
    if (old != nullptr && old == typing_in_) EndTyping();
  });
  page_answer_ = new LatestAnswer(pool_, this);
  true_answer_ = new LatestAnswer(pool_, this);
  for (const Model model : kModels) accepted_[IndexOf(model)] = FirstEntries(model);
  for (const Model model : kModels) texts_[IndexOf(model)] = FirstEntries(model);
  Build(building);
  ChooseModel(Model::FixedAmount);
  StartSteps();
}

// No computation outlives the window: what still runs ends first, and its
// answer, queued for objects that are gone, is never shown. The panels,
// given the pool, may wait for it as they go: they go here, while it
// stands, rather than in QWidget's destructor, after the members.
PlannerWindow::~PlannerWindow() {
  // What computes is stopped rather than waited for: a drawdown of a long
  // history would hold the window's closing for seconds.
  for (QObject* child : findChildren<QObject*>()) {
    if (auto* answer = dynamic_cast<LatestAnswer*>(child)) answer->Drop();
  }
  pool_.clear();
  pool_.waitForDone();
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void PlannerWindow::Build(Building building) {
  setAcceptDrops(true);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(BuildModelChooser(), 1);
  top->addWidget(BuildUndoButtons(), 0, Qt::AlignBottom);
  layout->addLayout(top);
  forms_ = new QStackedWidget(this);
  if (building == Building::AtOnce) MakeForms();
  layout->addWidget(forms_);
  layout->addWidget(BuildRuinPanel());
  layout->addWidget(BuildAnswerTabs(building), 1);
  BuildTabKeys();
}

namespace {

// The widgets under `root` that Tab stops at, in the window's chain.
std::vector<QWidget*> FocusStops(QWidget& window, const QWidget& root) {
  std::vector<QWidget*> stops;
  for (QWidget* widget = window.nextInFocusChain(); widget != &window; widget = widget->nextInFocusChain()) {
    if (widget->focusPolicy() != Qt::NoFocus && root.isAncestorOf(widget)) stops.push_back(widget);
  }
  return stops;
}

}  // namespace

// A form made after the window comes last in the Tab chain, which follows
// the order the widgets are made in: its boxes are moved to where a form
// made with the window has them, after the forms before it.
EntryForm& PlannerWindow::MakeForm(Model model) {
  EntryForm*& made = form_of_[IndexOf(model)];
  if (made != nullptr) return *made;
  auto* form = new EntryForm(model, forms_);
  made = form;
  form->SetTexts(texts_[IndexOf(model)]);
  texts_[IndexOf(model)].clear();
  // Hidden, it takes no room in the stack.
  form->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // In the stack, as in the chooser, in the models' order.
  forms_->insertWidget(static_cast<int>(std::count_if(form_of_.begin(), form_of_.begin() + static_cast<std::ptrdiff_t>(IndexOf(model)),
                                                      [](const EntryForm* other) { return other != nullptr; })),
                       form);
  connect(form, &EntryForm::Typed, this, [this](QLineEdit* box) { Record(box, box->accessibleName()); });
  // An edit not typed is a trade file opened into the form's first entry.
  connect(form, &EntryForm::Edited, this, [this, form] {
    EntriesEdited();
    Record(nullptr, form->Box(0)->accessibleName());
  });
  for (std::size_t entry = 0; entry < form->Count(); ++entry) TakeUndoKeys(*form->Box(entry));
  QWidget* before = undo_buttons_;
  for (std::size_t i = 0; i < IndexOf(model); ++i) {
    if (form_of_[i] != nullptr) before = form_of_[i];
  }
  std::vector<QWidget*> previous = FocusStops(*this, *before);
  QWidget* last = previous.empty() ? nullptr : previous.back();
  for (QWidget* stop : FocusStops(*this, *form)) {
    if (last != nullptr) setTabOrder(last, stop);
    last = stop;
  }
  return *form;
}

void PlannerWindow::MakeForms() {
  for (const Model model : kModels) MakeForm(model);
}

bool PlannerWindow::FormMade(Model model) const { return form_of_.at(IndexOf(model)) != nullptr; }

std::vector<std::string> PlannerWindow::TextsOf(Model model) const {
  const EntryForm* form = form_of_.at(IndexOf(model));
  return form != nullptr ? form->Texts() : texts_.at(IndexOf(model));
}

// As EntryForm::SetTexts: as many as there are texts, the rest kept.
void PlannerWindow::SetTextsOf(Model model, std::span<const std::string> texts) {
  if (EntryForm* form = form_of_.at(IndexOf(model))) {
    form->SetTexts(texts);
    return;
  }
  std::vector<std::string>& kept = texts_.at(IndexOf(model));
  for (std::size_t i = 0; i < texts.size() && i < kept.size(); ++i) kept[i] = texts[i];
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
  // its toggle action, which clicks nothing. ChooseModel shows the form
  // before it checks the button, so its own toggle comes back here as the
  // model already shown.
  connect(models_, &QButtonGroup::idToggled, this, [this, box](int id, bool checked) {
    const Model model = kModels.at(static_cast<std::size_t>(id));
    if (!checked || model == CurrentModel()) return;
    ChooseModel(model);
    Record(nullptr, box->title());
  });
  return box;
}

// The buttons, the keys and their tips follow the steps: a button with
// nothing to take back is greyed, and out of the Tab chain.
QWidget* PlannerWindow::BuildUndoButtons() {
  auto* buttons = new QWidget(this);
  undo_buttons_ = buttons;
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  const auto button = [this, buttons, row](const char* name, const QString& text, QKeySequence::StandardKey keys,
                                           void (PlannerWindow::*act)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(false);
    addAction(action);
    connect(action, &QAction::triggered, this, act);
    auto* push = new QPushButton(text, buttons);
    push->setObjectName(QString::fromLatin1(name));
    push->setAutoDefault(false);
    push->setEnabled(false);
    push->setToolTip(StepTip(text, {}, *action));
    connect(push, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, push, &QWidget::setEnabled);
    row->addWidget(push);
    return std::pair{action, push};
  };
  const auto undo = button("undo", QStringLiteral("元に戻す"), QKeySequence::Undo, &PlannerWindow::Undo);
  const auto redo = button("redo", QStringLiteral("やり直し"), QKeySequence::Redo, &PlannerWindow::Redo);
  undo_action_ = undo.first;
  redo_action_ = redo.first;
  connect(&undo_, &QUndoStack::canUndoChanged, undo_action_, &QAction::setEnabled);
  connect(&undo_, &QUndoStack::canRedoChanged, redo_action_, &QAction::setEnabled);
  connect(&undo_, &QUndoStack::undoTextChanged, undo.second, [undo](const QString& step) {
    undo.second->setToolTip(StepTip(undo.second->text(), step, *undo.first));
  });
  connect(&undo_, &QUndoStack::redoTextChanged, redo.second, [redo](const QString& step) {
    redo.second->setToolTip(StepTip(redo.second->text(), step, *redo.first));
  });
  return buttons;
}

// Ctrl+Tab and Ctrl+PageDown turn to the next panel from anywhere in the
// window, not only from inside the tabs as QTabWidget's own keys do, and
// pass over the panels the model has not.
void PlannerWindow::BuildTabKeys() {
  const auto keys = [this](std::initializer_list<QKeySequence> sequences, int direction) {
    for (const QKeySequence& sequence : sequences) {
      auto* shortcut = new QShortcut(sequence, this);
      connect(shortcut, &QShortcut::activated, this, [this, direction] { StepTab(direction); });
    }
  };
  keys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
  keys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
        QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
       -1);
}

void PlannerWindow::StepTab(int direction) {
  const int count = answer_tabs_->count();
  for (int step = 1; step < count; ++step) {
    const int tab = ((answer_tabs_->currentIndex() + direction * step) % count + count) % count;
    if (answer_tabs_->isTabEnabled(tab)) {
      answer_tabs_->setCurrentIndex(tab);
      return;
    }
  }
}

void PlannerWindow::TakeUndoKeys(QWidget& box) { box.installEventFilter(this); }

// In an entry box the undo keys are the window's: the override left
// unaccepted lets the window's shortcut have them, and a press that still
// reaches the box, with nothing to undo, is dropped.
bool PlannerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
      event->setAccepted(event->type() == QEvent::KeyPress);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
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
  // Each answer is made before its コピー button, and the page's before the
  // true one: Tab goes through them in that order.
  page_ruin_ = answer_label("page_ruin", QStringLiteral("ページの計算"));
  ShowFocusFrame(*page_ruin_);
  QPushButton* page_ruin_copy = CopyButton(*page_ruin_, page_ruin_->accessibleDescription(), panel);
  true_ruin_ = answer_label("true_ruin", QStringLiteral("真の値"));
  ShowFocusFrame(*true_ruin_);
  true_ruin_copy_ = CopyButton(*true_ruin_, true_ruin_->accessibleDescription(), panel);
  true_ruin_title_ = new QLabel(true_ruin_->accessibleDescription(), panel);
  true_ruin_title_->setBuddy(true_ruin_);
  rows->addRow(page_ruin_->accessibleDescription(), WithCopyButton(*page_ruin_, page_ruin_copy));
  rows->addRow(true_ruin_title_, WithCopyButton(*true_ruin_, true_ruin_copy_));
  return panel;
}

QWidget* PlannerWindow::BuildAnswerTabs(Building building) {
  answer_tabs_ = new QTabWidget(this);
  answer_tabs_->setObjectName(QStringLiteral("answers"));
  answer_tabs_->setAccessibleName(QStringLiteral("答え"));
  AddPanel(QStringLiteral("期間"), new CurvePanel(Context()));
  if (building == Building::AtOnce) {
    BuildHiddenTabs();
    return answer_tabs_;
  }
  // A place for each hidden tab, which takes the size of what it will
  // hold: the window opens at the size it would have with them made. Made
  // later, a panel still comes after the first in the Tab chain, which
  // follows the order the widgets are made in.
  for (const HiddenTab& tab : kHiddenTabs) {
    auto* place = new QWidget;
    auto* layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    places_.push_back(place);
    answer_tabs_->addTab(place, TitleOf(tab));
  }
  connect(answer_tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
    if (tab > 0) BuildHidden();
  });
  return answer_tabs_;
}

void PlannerWindow::BuildHiddenTabs() {
  hidden_built_ = true;
  using questions::Question;
  AddPanel(TitleOf(kHiddenTabs[0]), new AnswerPanel(Question::Goal, TitleOf(kHiddenTabs[0]), {"400", "1000"}, Context()));
  // On a history the drawdown reads it as the 取引の記録 panel does.
  auto* drawdown = new ReadingPanel(Question::Drawdown, TitleOf(kHiddenTabs[1]), {"30", "500"}, Context(),
                                    [this] { return history_ ? history_->Reading() : HistoryReading{}; });
  AddPanel(TitleOf(kHiddenTabs[1]), drawdown);
  AddPanel(TitleOf(kHiddenTabs[2]), new PlanPanel(Context()));
  // The heat map and the history's answers are tall: they scroll in their
  // tabs rather than make the window higher than a screen.
  heat_map_ = new HeatMapPanel(pool_, this);
  Place(Scrolling(heat_map_, TitleOf(kHiddenTabs[3])), TitleOf(kHiddenTabs[3]));
  history_ = new HistoryPanel(Form(Model::History), Context(), this);
  Place(Scrolling(history_, TitleOf(kHiddenTabs[4])), TitleOf(kHiddenTabs[4]));
  connect(history_, &HistoryPanel::ReadingChanged, drawdown, &ReadingPanel::ReadingChanged);
  // Another column or unit is another history: its bracket asks again.
  connect(history_, &HistoryPanel::ReadingChanged, this, [this] {
    if (CurrentModel() != Model::History) return;
    Grey(*page_ruin_);
    page_answer_->Drop();
    pause_.start();
  });
}

// The panels made after the window take up the entries as they stand, as
// if they had been there when the model was chosen. An undo step made
// before them holds no inputs of theirs: they kept their first inputs
// until now, and an undo puts back the later steps, theirs among them,
// before it reaches such a step.
void PlannerWindow::BuildHidden() {
  if (hidden_built_) return;
  MakeForms();
  const std::size_t made = panels_.size();
  BuildHiddenTabs();
  const Model model = CurrentModel();
  for (std::size_t i = made; i < panels_.size(); ++i) panels_[i]->EntriesEdited(model, Form(model).Texts());
  if (model != Model::History && !pause_.isActive()) heat_map_->SetEntries(model, Form(model).Texts());
  recorded_.panel_inputs = Inputs().panel_inputs;
}

HistoryPanel& PlannerWindow::History() {
  BuildHidden();
  return *history_;
}

int PlannerWindow::Place(QWidget* page, const QString& title) {
  if (places_.empty()) return answer_tabs_->addTab(page, title);
  QWidget* place = places_.at(placed_++);
  place->layout()->addWidget(page);
  return answer_tabs_->indexOf(place);
}

// A scrolling tab takes the focus on its own: a screen reader names it by
// its tab.
QScrollArea* PlannerWindow::Scrolling(QWidget* panel, const QString& title) {
  auto* area = new QScrollArea(this);
  area->setAccessibleName(title);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  // Not a stop of Tab: it scrolls to the control that has the focus.
  area->setFocusPolicy(Qt::NoFocus);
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
  Place(panel, title);
  panels_.push_back(panel);
  for (QLineEdit* box : panel->InputBoxes()) TakeUndoKeys(*box);
  connect(panel, &AnswerPanel::UserEdited, this, [this](QWidget* input) {
    Record(qobject_cast<QLineEdit*>(input), InputName(*input));
  });
}

// Whoever reads a form has it made: the window is never const itself, only
// the readers' view of it.
EntryForm& PlannerWindow::Form(Model model) { return MakeForm(model); }

bool PlannerWindow::Settled() const {
  return hidden_built_ && !pause_.isActive() && !page_answer_->Busy() && !true_answer_->Busy() && !heat_map_->Busy() &&
         history_->Settled() && std::all_of(panels_.begin(), panels_.end(), [](const AnswerPanel* panel) { return panel->Settled(); });
}

void PlannerWindow::Open(Model model, std::span<const std::string> entries) {
  SetTextsOf(model, entries);
  ChooseModel(model);
  if (model == Model::History) {
    History().FileSet();
    answer_tabs_->setCurrentIndex(TabOf(history_));
  }
  Record(nullptr, QStringLiteral("コマンドライン"));
}

PlannerInputs PlannerWindow::Inputs() const {
  PlannerInputs inputs;
  inputs.model = CurrentModel();
  for (const Model model : kModels) inputs.entries[IndexOf(model)] = TextsOf(model);
  for (const AnswerPanel* panel : panels_) inputs.panel_inputs.push_back(panel->InputTexts());
  return inputs;
}

void PlannerWindow::Undo() {
  EndTyping();
  undo_.undo();
}

void PlannerWindow::Redo() {
  EndTyping();
  undo_.redo();
}

void PlannerWindow::StartSteps() {
  EndTyping();
  undo_.clear();
  recorded_ = Inputs();
}

void PlannerWindow::EndTyping() {
  typing_in_ = nullptr;
  burst_ = 0;
  typing_.stop();
}

void PlannerWindow::Record(const QWidget* typed_in, const QString& what) {
  if (holding_ > 0) return;
  PlannerInputs now = Inputs();
  if (now == recorded_) return;
  if (typed_in != typing_in_) EndTyping();
  if (typed_in != nullptr) {
    if (burst_ == 0) {
      burst_ = ++bursts_;
      typing_in_ = typed_in;
    }
    typing_.start();
  }
  undo_.push(new InputsStep(what, recorded_, now, burst_, [this](const PlannerInputs& inputs) { PutBack(inputs); }));
  recorded_ = std::move(now);
}

// Put back as if typed: the answers grey and are asked again.
void PlannerWindow::PutBack(const PlannerInputs& inputs) {
  BuildHidden();
  EndTyping();
  ++holding_;
  EntryForm& history = Form(Model::History);
  const bool history_changed = history.Texts() != inputs.entries[IndexOf(Model::History)];
  for (const Model model : kModels) Form(model).SetTexts(inputs.entries[IndexOf(model)]);
  for (std::size_t i = 0; i < panels_.size() && i < inputs.panel_inputs.size(); ++i) {
    if (panels_[i]->InputTexts() != inputs.panel_inputs[i]) panels_[i]->SetInputTexts(inputs.panel_inputs[i]);
  }
  if (inputs.model != CurrentModel()) {
    ChooseModel(inputs.model);
  } else {
    EntriesEdited();
  }
  // The 取引の記録 panel reads its file again, as when it is typed.
  if (history_changed) emit history.Edited();
  --holding_;
  recorded_ = Inputs();
}

void PlannerWindow::ChooseModel(Model model) {
  current_ = model;
  forms_->setCurrentWidget(&MakeForm(model));
  models_->button(static_cast<int>(IndexOf(model)))->setChecked(true);
  // The stack takes the height of the shown form alone, so that the panel
  // follows its last entry.
  for (const Model other : kModels) {
    const auto policy = other == model ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    if (EntryForm* form = form_of_[IndexOf(other)]) form->setSizePolicy(policy, policy);
  }
  forms_->adjustSize();
  const bool has_true = HasTrueRuin(model);
  true_ruin_title_->setVisible(has_true);
  true_ruin_->setVisible(has_true);
  true_ruin_copy_->setVisible(has_true);
  ClearWords(*page_ruin_);
  ClearWords(*true_ruin_);
  EnableTabs(model);
  EntriesEdited();
}

void PlannerWindow::EnableTabs(Model model) {
  answer_tabs_->setTabEnabled(0, panels_.front()->Takes(model));
  for (std::size_t i = 0; i < kHiddenTabs.size(); ++i) {
    answer_tabs_->setTabEnabled(static_cast<int>(i + 1), kHiddenTabs[i].takes(model));
  }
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
  if (model != Model::History && heat_map_ != nullptr) heat_map_->SetEntries(model, Form(model).Texts());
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
  if (model == Model::History) {
    // A history is read with the column, unit, encoding and filter chosen
    // in its panel, as that panel's own bracket is.
    const HistoryReading reading = History().Reading();
    page_answer_->Ask(
        [reading, accepted, histories](questions::Executor& executor) {
          return HistoryRuin(reading, accepted, *histories, executor);
        },
        [this, model, entries](const Shown& shown) { ShowPageRuin(model, entries, shown); });
    return;
  }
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
    if (texts.size() == questions::PageEntries(model).size()) SetTextsOf(model, texts);
  }
  const QString name = settings.value(QStringLiteral("model")).toString();
  for (const Model model : kModels) {
    if (name == FromView(questions::ModelName(model))) ChooseModel(model);
  }
  restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
  // A panel made later reads the file it finds in the form.
  if (history_ != nullptr) history_->FileSet();
  EntriesEdited();
  StartSteps();
}

void PlannerWindow::SaveSettings() const {
  QSettings settings;
  for (const Model model : kModels) {
    QStringList texts;
    for (const std::string& text : TextsOf(model)) texts << QString::fromStdString(text);
    settings.setValue(EntriesKey(model), texts);
  }
  settings.setValue(QStringLiteral("model"), FromView(questions::ModelName(CurrentModel())));
  settings.setValue(QStringLiteral("geometry"), saveGeometry());
}

// A trade file dropped anywhere on the window opens as the history.
void PlannerWindow::dragEnterEvent(QDragEnterEvent* event) { History().dragEnterEvent(event); }

// The model switched and the file opened are one step.
void PlannerWindow::dropEvent(QDropEvent* event) {
  ++holding_;
  ChooseModel(Model::History);
  answer_tabs_->setCurrentIndex(TabOf(&History()));
  history_->dropEvent(event);
  --holding_;
  Record(nullptr, Form(Model::History).Box(0)->accessibleName());
}

// The hidden tabs are made once the window is first drawn: a zero timer
// runs after this paint has gone to the screen.
void PlannerWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (hidden_built_ || build_posted_ || places_.empty()) return;
  build_posted_ = true;
  QTimer::singleShot(0, this, &PlannerWindow::BuildHidden);
}

void PlannerWindow::closeEvent(QCloseEvent* event) {
  SaveSettings();
  QWidget::closeEvent(event);
}

}  // namespace tovek::planner
