// SPDX-License-Identifier: MIT
// The planner from the keyboard: 元に戻す and やり直し step through the
// changes of the inputs and the answers follow; Tab visits every control
// in the page's order; Ctrl+Tab and Ctrl+PageDown turn the panels; the
// labels and the chart that take the focus show it.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <set>

#include "planner/answer_panel.h"
#include "planner/chart_view.h"
#include "planner/entry_form.h"
#include "planner/history_panel.h"
#include "planner/plan_panel.h"
#include "planner/planner_window.h"
#include "planner_test_support.h"

// Qt 6.8's QTRY_ macros turn a count of milliseconds into int inside their
// own expansion, which GCC 14 reports at each use: Qt's conversion, not
// this file's, silenced here for the waits of these tests alone.
#pragma GCC diagnostic ignored "-Wconversion"

namespace tovek::planner {
namespace {

using questions::Model;

constexpr int kWaitMs = 20000;
// More Tabs than the window has controls: a chain that never comes back
// is a fault, not a long wait.
constexpr int kLongestChain = 100;

// What the window shows as the answers of the inputs as they stand.
struct Answers {
  QString page;
  QString truth;
  QString panel;
  bool operator==(const Answers&) const = default;
};

// How QCOMPARE prints them.
char* toString(const Answers& shown) {
  return QTest::toString(shown.page + QStringLiteral(" / ") + shown.truth + QStringLiteral(" / ") + shown.panel);
}

AnswerPanel& Panel(PlannerWindow& window, const char* name) {
  return *window.AnswerTabs().findChild<AnswerPanel*>(QString::fromLatin1(name));
}

Answers AnswersNow(PlannerWindow& window) {
  return {window.PageRuinLabel().text(), window.TrueRuinLabel().text(),
          Panel(window, "goal").AnswerLabel().text()};
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
void PressUndo() { Press(Qt::Key_Z, Qt::ControlModifier); }
void PressRedo() { Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

// The name a screen reader says for the widget.
QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

// The widgets Tab visits from `start` until it comes back to it.
std::vector<QWidget*> TabChain(QWidget* start) {
  start->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> chain{start};
  for (int i = 0; i < kLongestChain; ++i) {
    Press(Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (now == start || now == nullptr) break;
    chain.push_back(now);
  }
  return chain;
}

QStringList Names(const std::vector<QWidget*>& widgets) {
  QStringList names;
  for (QWidget* widget : widgets) names << AccessibleName(widget);
  return names;
}

// Every control a user sees and may use from the keys.
std::set<QWidget*> TabControls(PlannerWindow& window) {
  std::set<QWidget*> controls;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->window() == &window && widget->isVisible() && widget->isEnabled() &&
        (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->focusProxy() == nullptr) {
      controls.insert(widget);
    }
  }
  return controls;
}

QRadioButton* ModelButton(PlannerWindow& window, Model model) {
  return window.findChild<QRadioButton*>(QString::fromUtf8(questions::ModelName(model).data()));
}

QPushButton* Button(PlannerWindow& window, const char* name) {
  return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

int TabNamed(const QTabWidget& tabs, const QString& title) {
  for (int i = 0; i < tabs.count(); ++i) {
    if (tabs.tabText(i) == title) return i;
  }
  return -1;
}

// Whether the widget's left edge, half way down, is in the palette's
// highlight: the focus frame, where no text or chart line is drawn.
bool FramedAtLeftEdge(QWidget& widget) {
  const QImage picture = widget.grab().toImage();
  const QColor edge = picture.pixelColor(0, picture.height() / 2);
  return edge == widget.palette().color(QPalette::Highlight);
}

}  // namespace

class UndoFocusTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(config_.isValid());
    KeepSettingsIn(config_, QStringLiteral("tovek-planner-undo-test"));
  }

  void init() {
    QSettings().clear();
    window_ = std::make_unique<PlannerWindow>();
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QVERIFY(Settles(*window_, kWaitMs));
  }

  void cleanup() { window_.reset(); }

  // Ctrl+Z in the box typed in is the window's undo, not the box's own: the
  // entries and every answer come back as they stood, and Ctrl+Shift+Z
  // brings the typing back with its answers.
  void typingIsUndoneAndRedoneWithItsAnswers() {
    PlannerWindow& window = *window_;
    const std::vector<std::string> before = window.Form(Model::FixedAmount).Texts();
    const Answers shown_before = AnswersNow(window);
    QLineEdit* capital = window.Form(Model::FixedAmount).Box(3);
    Retype(capital, QStringLiteral("150"));
    QVERIFY(Settles(window, kWaitMs));
    const std::vector<std::string> typed = window.Form(Model::FixedAmount).Texts();
    const Answers shown_typed = AnswersNow(window);
    QVERIFY2(!(shown_typed == shown_before), qPrintable(shown_typed.page));
    QCOMPARE(window.UndoStack().count(), 1);

    PressUndo();
    QCOMPARE(QApplication::focusWidget(), capital);
    QCOMPARE(window.Form(Model::FixedAmount).Texts(), before);
    QVERIFY(!window.Settled());  // asked again
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(AnswersNow(window), shown_before);
    QVERIFY(window.PageRuinLabel().isEnabled());
    QVERIFY(window.UndoStack().canRedo());

    PressRedo();
    QCOMPARE(window.Form(Model::FixedAmount).Texts(), typed);
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(AnswersNow(window), shown_typed);
    QCOMPARE(window.UndoStack().index(), 1);
  }

  // A burst of typing is one step: it ends when the focus leaves its box
  // or another box is typed in; typed back to where it began it is none.
  void eachBurstOfTypingIsOneStep() {
    PlannerWindow& window = *window_;
    EntryForm& form = window.Form(Model::FixedAmount);
    const std::vector<std::string> first = form.Texts();
    form.Box(3)->setFocus();
    form.Box(3)->end(false);
    QTest::keyClicks(form.Box(3), QStringLiteral("5"));
    QTest::keyClick(form.Box(3), Qt::Key_Backspace);
    QCOMPARE(window.UndoStack().count(), 0);

    Retype(form.Box(3), QStringLiteral("300"));
    Retype(form.Box(0), QStringLiteral("55"));  // another box: a second step
    const std::vector<std::string> two_boxes = form.Texts();
    Press(Qt::Key_Tab);                          // the focus leaves: the burst ends
    form.Box(0)->setFocus();
    form.Box(0)->end(false);
    QTest::keyClicks(form.Box(0), QStringLiteral("5"));
    QCOMPARE(window.UndoStack().count(), 3);

    window.Undo();
    QCOMPARE(form.Texts(), two_boxes);
    window.Undo();
    QCOMPARE(form.Box(0)->text(), QString::fromStdString(first[0]));
    QCOMPARE(form.Box(3)->text(), QStringLiteral("300"));
    window.Undo();
    QCOMPARE(form.Texts(), first);
    QVERIFY(!window.UndoStack().canUndo());
    QVERIFY(Settles(window, kWaitMs));
  }

  // A pause longer than between the keys of a figure ends the burst, in
  // the same box with the focus still in it.
  void aPauseInTypingEndsTheStep() {
    PlannerWindow& window = *window_;
    QLineEdit* capital = window.Form(Model::FixedAmount).Box(3);
    capital->setFocus();
    capital->end(false);
    QTest::keyClicks(capital, QStringLiteral("0"));
    QTest::qWait(PlannerWindow::kTypingStepMs * 2);
    QTest::keyClicks(capital, QStringLiteral("0"));
    QCOMPARE(capital->text(), QStringLiteral("20000"));
    QCOMPARE(window.UndoStack().count(), 2);
    PressUndo();
    QCOMPARE(capital->text(), QStringLiteral("2000"));
    QVERIFY(Settles(window, kWaitMs));
  }

  // The model chosen is a step, and undoing it shows the model's answers
  // again; the form left keeps what was typed in it.
  void modelSwitchIsUndone() {
    PlannerWindow& window = *window_;
    const Answers amount = AnswersNow(window);
    Retype(window.Form(Model::FixedAmount).Box(0), QStringLiteral("58"));
    QVERIFY(Settles(window, kWaitMs));
    const Answers typed = AnswersNow(window);
    ChooseModel(window, Model::FixedRatio);
    QVERIFY(Settles(window, kWaitMs));
    const Answers ratio = AnswersNow(window);
    QCOMPARE(window.UndoStack().count(), 2);

    ModelButton(window, Model::FixedRatio)->setFocus();
    PressUndo();
    QCOMPARE(window.CurrentModel(), Model::FixedAmount);
    QVERIFY(ModelButton(window, Model::FixedAmount)->isChecked());
    QCOMPARE(window.Form(Model::FixedAmount).Box(0)->text(), QStringLiteral("58"));
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(AnswersNow(window), typed);

    PressUndo();
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(AnswersNow(window), amount);

    PressRedo();
    PressRedo();
    QCOMPARE(window.CurrentModel(), Model::FixedRatio);
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(AnswersNow(window), ratio);
  }

  // A panel's own inputs are steps too, and its answer follows them back.
  void panelInputsAreUndone() {
    PlannerWindow& window = *window_;
    AnswerPanel& goal = Panel(window, "goal");
    window.AnswerTabs().setCurrentIndex(window.AnswerTabs().indexOf(&goal));
    const std::vector<std::string> inputs = goal.InputTexts();
    const QString answer = goal.AnswerLabel().text();
    Retype(goal.Input(0), QStringLiteral("250"));
    QVERIFY(Settles(window, kWaitMs));
    QVERIFY(goal.AnswerLabel().text() != answer);

    PressUndo();
    QCOMPARE(goal.InputTexts(), inputs);
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(goal.AnswerLabel().text(), answer);
    QCOMPARE(window.UndoStack().count(), 1);
    PressRedo();
    QCOMPARE(goal.Input(0)->text(), QStringLiteral("250"));
    QVERIFY(Settles(window, kWaitMs));
  }

  // The 資金計画 panel's target is one of the inputs: typed into, it is a
  // step, and Ctrl+Z in its box is the window's, not the box's own.
  void planTargetIsUndone() {
    PlannerWindow& window = *window_;
    auto* plan = window.findChild<PlanPanel*>(QStringLiteral("plan"));
    QVERIFY(plan != nullptr);
    window.AnswerTabs().setCurrentIndex(window.AnswerTabs().indexOf(plan));
    const QString target = plan->Target().text();
    const QString capital = plan->CapitalLabel().text();
    const int steps = window.UndoStack().count();
    Retype(&plan->Target(), QStringLiteral("0.5"));
    QVERIFY(Settles(window, kWaitMs));
    QVERIFY(plan->CapitalLabel().text() != capital);
    QCOMPARE(window.UndoStack().count(), steps + 1);

    // A later step in an entry: Ctrl+Z in the target's box takes back that
    // step first, as the window's undo does, not the box's own typing.
    QLineEdit* capital_box = window.Form(Model::FixedAmount).Box(3);
    const QString typed_capital = capital_box->text();
    Retype(capital_box, QStringLiteral("250"));
    QVERIFY(Settles(window, kWaitMs));
    plan->Target().setFocus();
    QCOMPARE(QApplication::focusWidget(), &plan->Target());
    PressUndo();
    QCOMPARE(capital_box->text(), typed_capital);
    QCOMPARE(plan->Target().text(), QStringLiteral("0.5"));
    PressUndo();
    QCOMPARE(plan->Target().text(), target);
    QCOMPARE(window.UndoStack().index(), steps);
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(plan->CapitalLabel().text(), capital);
    PressRedo();
    QCOMPARE(plan->Target().text(), QStringLiteral("0.5"));
    QCOMPARE(capital_box->text(), typed_capital);
    QVERIFY(Settles(window, kWaitMs));
  }

  // With nothing to take back the keys and the buttons do nothing, in a
  // box too: its own undo does not run either.
  void nothingToUndoChangesNothing() {
    PlannerWindow& window = *window_;
    QVERIFY(!Button(window, "undo")->isEnabled());
    QVERIFY(!Button(window, "redo")->isEnabled());
    const PlannerInputs first = window.Inputs();
    const Answers shown = AnswersNow(window);
    for (QWidget* focus : std::initializer_list<QWidget*>{window.Form(Model::FixedAmount).Box(1),
                                                          ModelButton(window, Model::FixedAmount)}) {
      focus->setFocus();
      PressUndo();
      PressRedo();
    }
    QVERIFY(window.Inputs() == first);
    QCOMPARE(window.UndoStack().count(), 0);
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(AnswersNow(window), shown);
  }

  // Ctrl+Z in a box takes back the window's last step, typed in another
  // box, and not the keys of this one that the box itself remembers.
  void undoKeysInABoxAreTheWindows() {
    PlannerWindow& window = *window_;
    EntryForm& form = window.Form(Model::FixedAmount);
    QLineEdit* win = form.Box(1);
    win->setFocus();
    win->end(false);
    QTest::keyClicks(win, QStringLiteral("5"));
    const QString win_typed = win->text();
    const std::vector<std::string> before = form.Texts();
    Retype(form.Box(2), QStringLiteral("20"));
    win->setFocus();
    PressUndo();
    QCOMPARE(form.Texts(), before);
    QCOMPARE(win->text(), win_typed);
    PressUndo();
    QVERIFY(!window.UndoStack().canUndo());
    PressUndo();
    QCOMPARE(win->text(), QStringLiteral("10"));
    QCOMPARE(window.UndoStack().count(), 2);
    QVERIFY(Settles(window, kWaitMs));
  }

  // A trade file dropped on the window is one step with the model it
  // switches to; undone, the 取引の記録 panel reads the file that stood.
  void droppedTradeFileIsOneStep() {
    PlannerWindow& window = *window_;
    const Answers amount = AnswersNow(window);
    auto* history = window.findChild<HistoryPanel*>();
    QVERIFY(history != nullptr);
    const QString bracket_without_file = history->Bracket().text();
    const QString path = QStringLiteral(TOVEK_CLI_DATA "/trades_account_lines.csv");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QVERIFY(drop.isAccepted());
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(window.CurrentModel(), Model::History);
    QCOMPARE(window.Form(Model::History).Box(0)->text(), path);
    const QString page_with_file = window.PageRuinLabel().text();
    const QString bracket_with_file = history->Bracket().text();
    QVERIFY(bracket_with_file != bracket_without_file);
    QCOMPARE(window.UndoStack().count(), 1);

    window.Undo();
    QCOMPARE(window.CurrentModel(), Model::FixedAmount);
    QCOMPARE(window.Form(Model::History).Box(0)->text(), QString());
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(AnswersNow(window), amount);
    QCOMPARE(history->Bracket().text(), bracket_without_file);

    window.Redo();
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(window.PageRuinLabel().text(), page_with_file);
    QCOMPARE(history->Bracket().text(), bracket_with_file);
  }

  // The buttons follow the steps and say which step they take.
  void undoButtonsTakeTheSteps() {
    PlannerWindow& window = *window_;
    QPushButton* undo = Button(window, "undo");
    QPushButton* redo = Button(window, "redo");
    const std::vector<std::string> before = window.Form(Model::FixedAmount).Texts();
    Retype(window.Form(Model::FixedAmount).Box(3), QStringLiteral("120"));
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QVERIFY2(undo->toolTip().contains(QStringLiteral("資金")), qPrintable(undo->toolTip()));
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(window.Form(Model::FixedAmount).Texts(), before);
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    // From the keys, as every button.
    redo->setFocus();
    QTest::keyClick(redo, Qt::Key_Space);
    QCOMPARE(window.Form(Model::FixedAmount).Box(3)->text(), QStringLiteral("120"));
    QVERIFY(Settles(window, kWaitMs));
  }

  // The inputs remembered are where the steps begin; the command line's
  // entries are one step over them.
  void commandLineIsAStepOverTheRememberedInputs() {
    {
      PlannerWindow last;
      last.Form(Model::FixedRatio).SetTexts(std::vector<std::string>{"45"});
      ChooseModel(last, Model::FixedRatio);
      QVERIFY(Settles(last, kWaitMs));
      last.SaveSettings();
    }
    PlannerWindow window;
    window.RestoreSettings();
    QCOMPARE(window.UndoStack().count(), 0);
    const PlannerInputs remembered = window.Inputs();
    QCOMPARE(remembered.model, Model::FixedRatio);
    window.Open(Model::FixedAmount, std::vector<std::string>{"52", "3"});
    QCOMPARE(window.UndoStack().count(), 1);
    window.Undo();
    QVERIFY(window.Inputs() == remembered);
    QCOMPARE(window.Form(Model::FixedRatio).Box(0)->text(), QStringLiteral("45"));
    window.Undo();
    QVERIFY(window.Inputs() == remembered);
    QVERIFY(Settles(window, kWaitMs));
  }

  // Tab goes as the page reads: the model, the entries, the two brackets
  // each with its コピー, the tabs, the panel's inputs, its answer and its
  // コピー, its chart and the chart's saving, and round.
  void tabChainFollowsThePage() {
    PlannerWindow& window = *window_;
    Retype(window.Form(Model::FixedAmount).Box(3), QStringLiteral("210"));
    QVERIFY(Settles(window, kWaitMs));
    window.AnswerTabs().setCurrentIndex(0);
    const std::vector<QWidget*> chain = TabChain(ModelButton(window, Model::FixedAmount));
    const auto* chart = window.AnswerTabs().widget(0)->findChild<ChartView*>();
    QVERIFY(chart != nullptr);
    const QStringList expected{
        QStringLiteral("定額"),   QStringLiteral("元に戻す"), QStringLiteral("勝率"),
        QStringLiteral("勝ち"),   QStringLiteral("負け"),     QStringLiteral("資金"),
        window.PageRuinLabel().text(), QStringLiteral("ページの計算をコピー"), window.TrueRuinLabel().text(),
        QStringLiteral("真の値をコピー"), QStringLiteral("期間"), QStringLiteral("賭けの回数"),
        window.AnswerTabs().widget(0)->findChild<QLabel*>(QStringLiteral("answer"))->text(),
        QStringLiteral("期間をコピー"), chart->accessibleName(), QStringLiteral("期間の表をCSVに書き出す"),
        QStringLiteral("期間の図を画像に保存")};
    QCOMPARE(Names(chain), expected);
    QCOMPARE(chain.at(6), &window.PageRuinLabel());
    QCOMPARE(chain.at(14), chart);
  }

  // On every model and every panel it takes, each control a user sees is
  // in the Tab chain.
  void everyEnabledControlIsInTheTabChain() {
    PlannerWindow& window = *window_;
    Retype(window.Form(Model::FixedAmount).Box(3), QStringLiteral("210"));  // the undo button too
    for (const Model model : {Model::FixedAmount, Model::FixedRatio, Model::History}) {
      ChooseModel(window, model);
      QTabWidget& tabs = window.AnswerTabs();
      for (int tab = 0; tab < tabs.count(); ++tab) {
        if (!tabs.isTabEnabled(tab)) continue;
        tabs.setCurrentIndex(tab);
        QVERIFY(Settles(window, kWaitMs));
        QApplication::processEvents();
        const std::vector<QWidget*> chain = TabChain(ModelButton(window, model));
        const std::set<QWidget*> reached(chain.begin(), chain.end());
        for (QWidget* control : TabControls(window)) {
          QVERIFY2(reached.count(control) == 1,
                   qPrintable(QStringLiteral("%1: %2 %3 (%4) is out of the chain")
                                  .arg(tabs.tabText(tab), QString::fromLatin1(control->metaObject()->className()),
                                       control->objectName(), AccessibleName(control))));
        }
        QCOMPARE(reached.size(), chain.size());  // each once
        // A stop without a name is one a screen reader cannot say, and
        // one that shows nothing, as a scrolling area's own. An answer
        // not shown yet has no text to be its name: its description says
        // what it will answer.
        for (QWidget* stop : chain) {
          QVERIFY2(!AccessibleName(stop).isEmpty() || !stop->accessibleDescription().isEmpty(),
                   qPrintable(tabs.tabText(tab) + QStringLiteral(": ") +
                              QString::fromLatin1(stop->metaObject()->className())));
        }
      }
    }
  }

  // From an entry box, not only from inside the tabs, the keys turn the
  // panels, over those the model has not.
  void keysTurnTheTabs_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    const int ctrl = int(Qt::ControlModifier);
    const int ctrl_shift = int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("ctrl+tab") << int(Model::FixedAmount) << int(Qt::Key_Tab) << ctrl << "期間" << "目標";
    QTest::newRow("ctrl+pagedown") << int(Model::FixedAmount) << int(Qt::Key_PageDown) << ctrl << "目標"
                                   << "ドローダウン";
    QTest::newRow("ctrl+pageup") << int(Model::FixedAmount) << int(Qt::Key_PageUp) << ctrl << "目標" << "期間";
    QTest::newRow("ctrl+shift+tab") << int(Model::FixedAmount) << int(Qt::Key_Backtab) << ctrl_shift << "目標"
                                    << "期間";
    // On the fixed amount the last panel, 取引の記録, is a history's: round
    // to the first.
    QTest::newRow("round past a history's") << int(Model::FixedAmount) << int(Qt::Key_Tab) << ctrl << "感度"
                                            << "期間";
    QTest::newRow("history passes a page's") << int(Model::History) << int(Qt::Key_PageUp) << ctrl << "取引の記録"
                                             << "ドローダウン";
  }
  void keysTurnTheTabs() {
    QFETCH(int, model);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, from);
    QFETCH(QString, to);
    PlannerWindow& window = *window_;
    ChooseModel(window, static_cast<Model>(model));
    QTabWidget& tabs = window.AnswerTabs();
    QVERIFY(TabNamed(tabs, from) >= 0);
    QVERIFY(tabs.isTabEnabled(TabNamed(tabs, from)));
    tabs.setCurrentIndex(TabNamed(tabs, from));
    window.Form(static_cast<Model>(model)).Box(1)->setFocus();
    Press(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(tabs.tabText(tabs.currentIndex()), to);
    QCOMPARE(QApplication::focusWidget(), window.Form(static_cast<Model>(model)).Box(1));
    QVERIFY(Settles(window, kWaitMs));
  }

  // The labels and the chart draw a frame while they hold the focus, and
  // the chart's arrows read its points out.
  void focusIsShownOnTheAnswersAndTheChart() {
    PlannerWindow& window = *window_;
    window.AnswerTabs().setCurrentIndex(0);
    QApplication::processEvents();
    auto* chart = window.AnswerTabs().widget(0)->findChild<ChartView*>();
    QVERIFY(chart != nullptr && chart->HasChart());
    auto* readout = window.AnswerTabs().widget(0)->findChild<QLabel*>(QStringLiteral("readout"));
    QVERIFY(readout != nullptr);
    for (QWidget* shown : std::initializer_list<QWidget*>{&window.PageRuinLabel(), &window.TrueRuinLabel(),
                                                          &Panel(window, "curve").AnswerLabel(), chart}) {
      window.Form(Model::FixedAmount).Box(0)->setFocus();
      QVERIFY2(!FramedAtLeftEdge(*shown), qPrintable(shown->objectName()));
      shown->setFocus(Qt::TabFocusReason);
      QVERIFY(shown->hasFocus());
      QVERIFY2(FramedAtLeftEdge(*shown), qPrintable(shown->objectName()));
    }
    // Narrower than its shape the chart fills the width with its own
    // background: the frame is still over it.
    const QSize laid_out = chart->size();
    chart->resize(laid_out.width(), laid_out.width() * 2);
    QVERIFY(FramedAtLeftEdge(*chart));
    chart->resize(laid_out);
    QVERIFY(readout->text().isEmpty());
    QTest::keyClick(chart, Qt::Key_Home);
    const QString first = readout->text();
    QVERIFY2(first.startsWith(QStringLiteral("1回以内")), qPrintable(first));
    QTest::keyClick(chart, Qt::Key_Right);
    QVERIFY(readout->text() != first);
    QTest::keyClick(chart, Qt::Key_Left);
    QCOMPARE(readout->text(), first);
    QTest::keyClick(chart, Qt::Key_End);
    QVERIFY2(readout->text().startsWith(QStringLiteral("1000回以内")), qPrintable(readout->text()));
    QCOMPARE(chart->Chosen(), chart->Chart()->points.size() - 1);
  }

 private:
  QTemporaryDir config_;
  std::unique_ptr<PlannerWindow> window_;
};

}  // namespace tovek::planner

QTEST_MAIN(tovek::planner::UndoFocusTest)
#include "undo_focus_test.moc"
