// SPDX-License-Identifier: MIT
// The planner's window as a user drives it: entries typed key by key, the
// 破産確率 panel read back and compared with tovek-calc's answer, refusals
// beside their entries, the command line's entries, the remembered inputs.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

#include "planner/answer_panel.h"
#include "planner/entry_form.h"
#include "planner/history_answers.h"
#include "planner/history_panel.h"
#include "planner/latest_answer.h"
#include "planner/planner_window.h"
#include "questions/answer_request.h"
#include "questions/request.h"
#include "planner_test_support.h"

// Qt 6.8's QTRY_ macros turn a count of milliseconds into int inside their
// own expansion, which GCC 14 reports at each use: Qt's conversion, not
// this file's, silenced here for the waits of these tests alone.
#pragma GCC diagnostic ignored "-Wconversion"

namespace tovek::planner {
namespace {

using questions::Model;

constexpr int kWaitMs = 20000;

constexpr auto kLater = PlannerWindow::Building::HiddenAfterFirstPaint;

// Each widget of the window's Tab chain that takes the focus, in order,
// named by its class, object and accessible names, hidden or not. (Of a
// group of radio buttons, Tab stops at the one with the focus alone: each
// of them is listed.)
QStringList TabChain(QWidget& window) {
  QStringList chain;
  for (QWidget* widget = window.nextInFocusChain(); widget != &window; widget = widget->nextInFocusChain()) {
    if (widget->focusPolicy() == Qt::NoFocus) continue;
    chain << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                                            widget->accessibleName());
  }
  return chain;
}

// Whether each answer tab is enabled, with its title.
QStringList TabsEnabled(PlannerWindow& window) {
  QStringList tabs;
  for (int i = 0; i < window.AnswerTabs().count(); ++i) {
    tabs << window.AnswerTabs().tabText(i) + (window.AnswerTabs().isTabEnabled(i) ? QStringLiteral(" on") : QStringLiteral(" off"));
  }
  return tabs;
}

AnswerPanel& GoalOf(const PlannerWindow& window) {
  auto* panel = window.findChild<AnswerPanel*>(QStringLiteral("goal"));
  if (panel == nullptr) qFatal("no 目標 panel");
  return *panel;
}

QStringList Words(std::string_view command, std::span<const std::string> entries) {
  return QStringList{QString::fromUtf8(command.data(), static_cast<qsizetype>(command.size()))} + Strings(entries);
}

// Ruin within 10^9 bets of a walk without drift, with the work for all of
// them: minutes of the dynamic program unless it is stopped.
Shown LongAnswer(questions::Executor& executor) {
  const std::vector<std::string_view> words{"within", "1000000000", "fixed-amount", "41.176", "10", "7", "200"};
  auto request = std::get<questions::Request>(questions::MatchRequest(words, {}, questions::Source::Arguments));
  request.options.work = 1'000'000'000'000;
  questions::AnswerRequest(request, executor);
  return Shown{true, "the long one, run to its end", {}};
}

// A history of four trades in `dir`, or empty where it cannot be written.
QString FourTrades(const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("trades.txt"));
  QFile file(path);
  const QByteArray trades("10\n-5\n3\n-2\n");
  if (!file.open(QIODevice::WriteOnly) || file.write(trades) != trades.size()) return {};
  return path;
}

}  // namespace

class PlannerWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // A broker's export named on the command line: its columns are read,
  // its profit's column is chosen, and the 破産確率 on top is the history
  // read as its panel reads it, its total line refused until skipped.
  void aHistoryOnTheCommandLineIsReadWithItsColumns() {
    PlannerWindow window;
    const std::string file = std::string(TOVEK_DOCS_EXAMPLES) + "/broker_cp932.csv";
    window.Open(Model::History, std::vector<std::string>{file, "10"});
    auto* panel = window.findChild<HistoryPanel*>();
    QVERIFY(panel != nullptr);
    QCOMPARE(window.AnswerTabs().currentIndex(), window.AnswerTabs().indexOf(panel->parentWidget()->parentWidget()));
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(panel->Columns().currentText(), QStringLiteral("実現損益（円）"));
    const QStringList words = QStringList{QStringLiteral("history"), QString::fromStdString(file), QStringLiteral("10")}
                              << Strings(OptionWords(panel->Reading()));
    QVERIFY(!window.PageRuinLabel().isEnabled());
    QCOMPARE(window.Form(Model::History).findChild<QLabel*>(QStringLiteral("HISTORY_refusal"))->text(),
             CalcMessage(words));
    panel->SkipBad().click();
    QVERIFY(Settles(window, kWaitMs));
    QVERIFY(window.PageRuinLabel().isEnabled());
    QCOMPARE(window.PageRuinLabel().text(),
             CalcSays(QStringList{QStringLiteral("history"), QString::fromStdString(file), QStringLiteral("10")}
                      << Strings(OptionWords(panel->Reading()))));
    QVERIFY(window.PageRuinLabel().text().contains(QStringLiteral("合計行1行を読み飛ばし")));
  }

  // The ドローダウン tab on a broker's export of several columns reads it
  // as the 取引の記録 panel does, and answers what tovek-calc says for the
  // same words and options; another reading there asks it again.
  void theDrawdownReadsTheHistoryAsItsPanel() {
    PlannerWindow window;
    const std::string file = std::string(TOVEK_DOCS_EXAMPLES) + "/broker_cp932.csv";
    window.Open(Model::History, std::vector<std::string>{file, "10"});
    auto* panel = window.findChild<HistoryPanel*>();
    auto* drawdown = window.AnswerTabs().findChild<AnswerPanel*>(QStringLiteral("drawdown"));
    QVERIFY(panel != nullptr && drawdown != nullptr);
    QVERIFY(window.AnswerTabs().isTabEnabled(window.AnswerTabs().indexOf(drawdown)));
    panel->SkipBad().click();
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(panel->Columns().currentText(), QStringLiteral("実現損益（円）"));
    const auto words = [&] {
      QStringList lead{QStringLiteral("drawdown")};
      for (std::size_t i = 0; i < drawdown->InputCount(); ++i) lead << drawdown->Input(i)->text();
      return lead << QStringLiteral("history") << QString::fromStdString(file) << QStringLiteral("10")
                  << Strings(OptionWords(panel->Reading()));
    };
    const QString answer = drawdown->AnswerLabel().text();
    QVERIFY(drawdown->AnswerLabel().isEnabled());
    QCOMPARE(answer, CalcSays(words()));
    QVERIFY2(answer.contains(QStringLiteral("合計行1行を読み飛ばし")), qPrintable(answer));

    // 売買 = 売 keeps the sales alone: fewer trades, another answer.
    const int sales = panel->WhereColumns().findText(QStringLiteral("売買"));
    QVERIFY(sales >= 0);
    panel->WhereColumns().setCurrentIndex(sales);
    const int sold = panel->WhereValues().findText(QStringLiteral("売"));
    QVERIFY(sold >= 0);
    panel->WhereValues().setCurrentIndex(sold);
    QVERIFY(Settles(window, kWaitMs));
    QVERIFY(panel->Reading().where.has_value());
    QVERIFY(drawdown->AnswerLabel().text() != answer);
    QCOMPARE(drawdown->AnswerLabel().text(), CalcSays(words()));

    // A drawdown the page refuses is said beside it, as tovek-calc says it,
    // the answer kept, greyed.
    const QString sold_answer = drawdown->AnswerLabel().text();
    Retype(drawdown->Input(0), QStringLiteral("0"));
    QVERIFY(Settles(window, kWaitMs));
    QVERIFY(!drawdown->InputRefusal(0)->text().isEmpty());
    QCOMPARE(drawdown->InputRefusal(0)->text(), CalcSays(words()));
    QCOMPARE(drawdown->AnswerLabel().text(), sold_answer);
    QVERIFY(!drawdown->AnswerLabel().isEnabled());
  }

  void initTestCase() {
    QVERIFY(config_.isValid());
    // The remembered inputs go to a directory of the test's own.
    KeepSettingsIn(config_, QStringLiteral("tovek-planner-test"));
    QVERIFY2(QSettings().fileName().startsWith(config_.path()), qPrintable(QSettings().fileName()));
  }

  void init() { QSettings().clear(); }

  void entriesAreTheDescriptionsWithTheirLabels() {
    PlannerWindow window;
    const std::vector<std::pair<Model, QStringList>> cases = {
        {Model::FixedAmount, {"勝率", "勝ち", "負け", "資金"}},
        {Model::FixedRatio, {"勝率", "利益/損失", "賭け率", "資金", "破産基準"}},
        {Model::History, {"取引の記録", "資金"}},
    };
    for (const auto& [model, labels] : cases) {
      EntryForm& form = window.Form(model);
      QCOMPARE(form.Count(), static_cast<std::size_t>(labels.size()));
      for (qsizetype i = 0; i < labels.size(); ++i) {
        QCOMPARE(form.Box(static_cast<std::size_t>(i))->accessibleName(), labels[i]);
      }
    }
    QCOMPARE(window.Form(Model::FixedAmount).Box(0)->accessibleDescription(), QStringLiteral("％"));
    QCOMPARE(window.Form(Model::FixedAmount).Box(3)->accessibleDescription(), QStringLiteral("万円"));
  }

  // Key by key, the panel follows; once settled it says what tovek-calc
  // says for the same entries.
  void typedEntriesAnswerAsTovekCalc_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("typed");
    QTest::newRow("amount capital") << int(Model::FixedAmount) << 3 << QStringLiteral("150");
    QTest::newRow("amount win rate") << int(Model::FixedAmount) << 0 << QStringLiteral("55.5");
    QTest::newRow("amount near even") << int(Model::FixedAmount) << 0 << QStringLiteral("50.000001");
    QTest::newRow("ratio bet rate") << int(Model::FixedRatio) << 2 << QStringLiteral("12");
    QTest::newRow("ratio threshold") << int(Model::FixedRatio) << 4 << QStringLiteral("100");
  }
  void typedEntriesAnswerAsTovekCalc() {
    QFETCH(int, model);
    QFETCH(int, entry);
    QFETCH(QString, typed);
    PlannerWindow window;
    window.show();
    const auto chosen = static_cast<Model>(model);
    ChooseModel(window, chosen);
    QCOMPARE(window.CurrentModel(), chosen);
    Retype(window.Form(chosen).Box(static_cast<std::size_t>(entry)), typed);
    QVERIFY(Settles(window, kWaitMs));
    const std::vector<std::string> entries = window.Form(chosen).Texts();
    QCOMPARE(entries.at(static_cast<std::size_t>(entry)), typed.toStdString());
    QCOMPARE(window.PageRuinLabel().text(), CalcSays(Words(questions::ModelName(chosen), entries)));
    QVERIFY(window.PageRuinLabel().isEnabled());
    QVERIFY(window.TrueRuinLabel().isEnabled());
    QVERIFY(window.TrueRuinLabel().text().contains(QStringLiteral("＜破産確率≦")));
  }

  // Near break-even the page's bracket and the true one differ, and the
  // true one is the one tovek-calc's within gives as true_ever.
  void theTrueBracketIsNotThePages() {
    PlannerWindow window;
    window.Open(Model::FixedAmount, std::vector<std::string>{"50.000001", "1", "1", "100000000"});
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(window.PageRuinLabel().text(), QStringLiteral("0.687％＜破産確率≦0.687％"));
    QCOMPARE(window.TrueRuinLabel().text(), QStringLiteral("1.832％＜破産確率≦1.832％"));
  }

  // The page's message stands beside the entry it refuses, the answers keep
  // their last value greyed, and all comes back once the entry is right.
  void aRefusalStandsBesideItsEntry_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("typed");
    QTest::newRow("win rate") << int(Model::FixedAmount) << 0 << QStringLiteral("0");
    QTest::newRow("loss") << int(Model::FixedAmount) << 2 << QStringLiteral("-10");
    QTest::newRow("not a number") << int(Model::FixedAmount) << 1 << QStringLiteral("1x");
    QTest::newRow("ratio bet rate") << int(Model::FixedRatio) << 2 << QStringLiteral("100");
    QTest::newRow("threshold above capital") << int(Model::FixedRatio) << 4 << QStringLiteral("301");
  }
  void aRefusalStandsBesideItsEntry() {
    QFETCH(int, model);
    QFETCH(int, entry);
    QFETCH(QString, typed);
    const auto chosen = static_cast<Model>(model);
    PlannerWindow window;
    window.show();
    window.Open(chosen, {});
    QVERIFY(Settles(window, kWaitMs));
    EntryForm& form = window.Form(chosen);
    const std::vector<std::string> before = form.Texts();
    const QString page_before = window.PageRuinLabel().text();
    const QString true_before = window.TrueRuinLabel().text();
    QVERIFY(!page_before.isEmpty());

    QLineEdit* box = form.Box(static_cast<std::size_t>(entry));
    Retype(box, typed);
    QVERIFY(Settles(window, kWaitMs));
    const QString message = CalcSays(Words(questions::ModelName(chosen), form.Texts()));
    QVERIFY(!message.isEmpty());
    for (std::size_t i = 0; i < form.Count(); ++i) {
      QCOMPARE(form.Refusal(i)->text(), i == static_cast<std::size_t>(entry) ? message : QString());
    }
    QCOMPARE(window.PageRuinLabel().text(), page_before);
    QCOMPARE(window.TrueRuinLabel().text(), true_before);
    QVERIFY(!window.PageRuinLabel().isEnabled());
    QVERIFY(!window.TrueRuinLabel().isEnabled());

    Retype(box, QString::fromStdString(before.at(static_cast<std::size_t>(entry))));
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(form.Refusal(static_cast<std::size_t>(entry))->text(), QString());
    QCOMPARE(window.PageRuinLabel().text(), page_before);
    QVERIFY(window.PageRuinLabel().isEnabled());
    QVERIFY(window.TrueRuinLabel().isEnabled());
  }

  // A refusal is measured against the entries last answered, not those the
  // window opened with: after 資金 40 and 破産基準 30 are answered, 破産基準 45
  // is the entry refused.
  void aRefusalIsMeasuredAgainstTheLastAnswer() {
    PlannerWindow window;
    window.show();
    window.Open(Model::FixedRatio, {});
    EntryForm& form = window.Form(Model::FixedRatio);
    Retype(form.Box(4), QStringLiteral("30"));
    Retype(form.Box(3), QStringLiteral("40"));
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(window.PageRuinLabel().text(), CalcSays({"fixed-ratio", "40", "2", "5", "40", "30"}));
    Retype(form.Box(4), QStringLiteral("45"));
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(form.Refusal(4)->text(), QStringLiteral("破産条件が不正です"));
    QCOMPARE(form.Refusal(3)->text(), QString());
  }

  // The true bracket waits for the pause after the last key: until then it
  // is greyed, while the page's bracket has already followed.
  void theTrueBracketWaitsForThePause() {
    PlannerWindow window;
    window.show();
    QVERIFY(Settles(window, kWaitMs));
    QLineEdit* capital = window.Form(Model::FixedAmount).Box(3);
    Retype(capital, QStringLiteral("100"));
    QVERIFY(!window.TrueRuinLabel().isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(window.PageRuinLabel().text(), QStringLiteral("1.156％＜破産確率≦1.734％"), kWaitMs);
    QVERIFY(Settles(window, kWaitMs));
    QVERIFY(window.TrueRuinLabel().isEnabled());
    QCOMPARE(window.TrueRuinLabel().text(), QStringLiteral("1.156％＜破産確率≦1.734％"));
  }

  void aHistoryIsAnsweredFromItsFile() {
    QTemporaryDir dir;
    const QString path = FourTrades(dir);
    QVERIFY(!path.isEmpty());
    PlannerWindow window;
    window.show();
    window.Open(Model::History, std::vector<std::string>{path.toStdString(), "100"});
    QVERIFY(window.TrueRuinLabel().isHidden());
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(window.PageRuinLabel().text(), CalcSays({QStringLiteral("history"), path, QStringLiteral("100")}));
    QVERIFY(window.PageRuinLabel().isEnabled());
  }

  // The capital typed wrong, then a file that does not exist: tovek-calc
  // still says the capital's message, and it stays beside 資金; once the
  // capital is right again the file's message stands beside the file.
  void aHistorysRefusalStaysBesideTheEntryItIsAbout() {
    QTemporaryDir dir;
    const QString path = FourTrades(dir);
    QVERIFY(!path.isEmpty());
    const QString gone = dir.filePath(QStringLiteral("gone.txt"));
    PlannerWindow window;
    window.show();
    window.Open(Model::History, std::vector<std::string>{path.toStdString(), "100"});
    QVERIFY(Settles(window, kWaitMs));
    QVERIFY(window.PageRuinLabel().isEnabled());
    EntryForm& form = window.Form(Model::History);
    const auto refusals = [&form] { return QStringList{form.Refusal(0)->text(), form.Refusal(1)->text()}; };

    Retype(form.Box(1), QStringLiteral("-1"));
    QVERIFY(Settles(window, kWaitMs));
    const QString capital = CalcMessage({QStringLiteral("history"), path, QStringLiteral("-1")});
    QCOMPARE(capital, QStringLiteral("資金の値が不正です"));
    QCOMPARE(refusals(), (QStringList{QString(), capital}));

    Retype(form.Box(0), gone);
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(CalcMessage({QStringLiteral("history"), gone, QStringLiteral("-1")}), capital);
    QCOMPARE(refusals(), (QStringList{QString(), capital}));
    QVERIFY(!window.PageRuinLabel().isEnabled());

    Retype(form.Box(1), QStringLiteral("100"));
    QVERIFY(Settles(window, kWaitMs));
    const QString unread = CalcMessage({QStringLiteral("history"), gone, QStringLiteral("100")});
    QVERIFY2(unread.startsWith(QStringLiteral("cannot read '")), qPrintable(unread));
    QCOMPARE(refusals(), (QStringList{unread, QString()}));
  }

  // What the command line gives fills the boxes from the first; the rest
  // keep what they held, and the model is chosen.
  void commandLineEntriesFillTheBoxes() {
    PlannerWindow window;
    window.Open(Model::FixedRatio, std::vector<std::string>{"45", "3"});
    QCOMPARE(window.CurrentModel(), Model::FixedRatio);
    QVERIFY(window.findChild<QRadioButton*>(QStringLiteral("fixed-ratio"))->isChecked());
    QCOMPARE(window.Form(Model::FixedRatio).Texts(), (std::vector<std::string>{"45", "3", "5", "300", "50"}));
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(window.PageRuinLabel().text(), CalcSays({"fixed-ratio", "45", "3", "5", "300", "50"}));
  }

  // A screen reader checks a radio button through its accessible toggle
  // action, which clicks nothing: the model is chosen all the same, and
  // answered, and choosing back returns.
  void aModelToggledThroughItsAccessibleActionIsChosen() {
    PlannerWindow window;
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
    const auto toggle = [&window](const char* name) {
      QAccessibleInterface* button = QAccessible::queryAccessibleInterface(window.findChild<QRadioButton*>(name));
      QVERIFY(button != nullptr && button->actionInterface() != nullptr);
      QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
      button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle("fixed-ratio");
    QCOMPARE(window.CurrentModel(), Model::FixedRatio);
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
    QCOMPARE(window.PageRuinLabel().text(), CalcSays({"fixed-ratio", "40", "2", "5", "300", "50"}));
    toggle("fixed-amount");
    QCOMPARE(window.CurrentModel(), Model::FixedAmount);
    QVERIFY(!window.findChild<QRadioButton*>(QStringLiteral("fixed-ratio"))->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
    QCOMPARE(window.PageRuinLabel().text(), CalcSays({"fixed-amount", "60", "10", "10", "200"}));
  }

  void theLastInputsAreRemembered() {
    {
      PlannerWindow window;
      window.Open(Model::FixedRatio, std::vector<std::string>{"41", "2.5", "6", "310", "40"});
      window.Form(Model::FixedAmount).SetTexts(std::vector<std::string>{"61"});
      window.SaveSettings();
    }
    PlannerWindow window;
    QCOMPARE(window.CurrentModel(), Model::FixedAmount);
    window.RestoreSettings();
    QCOMPARE(window.CurrentModel(), Model::FixedRatio);
    QCOMPARE(window.Form(Model::FixedRatio).Texts(), (std::vector<std::string>{"41", "2.5", "6", "310", "40"}));
    QCOMPARE(window.Form(Model::FixedAmount).Texts(), (std::vector<std::string>{"61", "10", "10", "200"}));
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(window.PageRuinLabel().text(), CalcSays({"fixed-ratio", "41", "2.5", "6", "310", "40"}));
  }

  // While one computation runs, those asked after it wait, and only the
  // last of them runs and is shown: a stale one is never shown, and fast
  // typing never queues more than one computation.
  void onlyTheLatestAnswerIsComputedAndShown() {
    QThreadPool pool;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<int> computed{0};
    std::vector<std::string> shown;
    {
      LatestAnswer answer(pool, nullptr);
      const auto work = [&](std::string sentence, bool hold) {
        return [&, sentence, hold](questions::Executor&) {
          if (hold) {
            std::unique_lock lock(mutex);
            released.wait(lock, [&] { return release; });
          }
          ++computed;
          return Shown{true, sentence, {}};
        };
      };
      const auto show = [&](const Shown& s) { shown.push_back(s.sentence); };
      answer.Ask(work("first", true), show);
      for (int i = 0; i < 50; ++i) answer.Ask(work("stale " + std::to_string(i), false), show);
      answer.Ask(work("last", false), show);
      QVERIFY(answer.Busy());
      {
        std::lock_guard lock(mutex);
        release = true;
      }
      released.notify_all();
      QTRY_VERIFY_WITH_TIMEOUT(!answer.Busy(), kWaitMs);
      QCOMPARE(computed.load(), 2);
      QCOMPARE(shown, std::vector<std::string>{"last"});
      pool.waitForDone();
    }
  }

  // A long computation overtaken by a newer request is stopped where it
  // stands, not run to its end and dropped: the newer answer is shown and
  // the long one ends stopped. Stop() ends one the same way, showing
  // nothing.
  void aSupersededComputationIsStopped() {
    QThreadPool pool;
    {
      LatestAnswer answer(pool, nullptr);
      std::vector<std::string> shown;
      const auto show = [&](const Shown& s) { shown.push_back(s.sentence); };
      std::atomic<bool> started{false};
      const auto long_work = [&](questions::Executor& executor) {
        started = true;
        return LongAnswer(executor);
      };
      answer.Ask(long_work, show);
      QTRY_VERIFY_WITH_TIMEOUT(started.load(), kWaitMs);
      answer.Ask([](questions::Executor&) { return Shown{true, "newer", {}}; }, show);
      QTRY_VERIFY_WITH_TIMEOUT(!answer.Busy(), kWaitMs);
      QCOMPARE(answer.StoppedCount(), std::uint64_t{1});
      QCOMPARE(shown, std::vector<std::string>{"newer"});

      started = false;
      answer.Ask(long_work, show);
      QTRY_VERIFY_WITH_TIMEOUT(started.load(), kWaitMs);
      answer.Stop();
      QTRY_VERIFY_WITH_TIMEOUT(!answer.Busy(), kWaitMs);
      QCOMPARE(answer.StoppedCount(), std::uint64_t{2});
      QCOMPARE(shown, std::vector<std::string>{"newer"});
      pool.waitForDone();
    }
  }

  // The program's window makes the tabs behind the first after its first
  // paint: before, its tabs are enabled as they will be; after, its Tab
  // chain, tabs and size are those of a window made at once.
  void aWindowWithItsTabsMadeLaterIsTheSameOnceMade() {
    PlannerWindow at_once;
    PlannerWindow later(kLater);
    QVERIFY(!later.HiddenBuilt());
    // A history's bracket reads the file with its panel's reading: choosing
    // it makes the tabs.
    for (const Model model : {Model::FixedRatio, Model::FixedAmount, Model::History}) {
      ChooseModel(at_once, model);
      ChooseModel(later, model);
      QCOMPARE(TabsEnabled(later), TabsEnabled(at_once));
      QCOMPARE(later.HiddenBuilt(), model == Model::History);
    }
    ChooseModel(at_once, Model::FixedAmount);
    PlannerWindow painted(kLater);
    QVERIFY(!painted.HiddenBuilt());
    painted.show();
    QTRY_VERIFY_WITH_TIMEOUT(painted.HiddenBuilt(), kWaitMs);
    QCOMPARE(TabsEnabled(painted), TabsEnabled(at_once));
    later.show();
    QTRY_VERIFY_WITH_TIMEOUT(later.HiddenBuilt(), kWaitMs);
    ChooseModel(later, Model::FixedAmount);
    at_once.show();
    QCOMPARE(TabChain(later), TabChain(at_once));
    // Choosing a model may add to the panels: one never chosen is the same
    // as another never chosen.
    PlannerWindow fresh;
    fresh.show();
    QCOMPARE(TabChain(painted), TabChain(fresh));
    QCOMPARE(painted.sizeHint(), fresh.sizeHint());
    QCOMPARE(later.sizeHint(), at_once.sizeHint());
    // A panel made later answers the entries it finds.
    QVERIFY(Settles(later, kWaitMs));
    QVERIFY(Settles(at_once, kWaitMs));
    QVERIFY(GoalOf(later).AnswerLabel().isEnabled());
    QVERIFY(!GoalOf(later).AnswerLabel().text().isEmpty());
    QCOMPARE(GoalOf(later).AnswerLabel().text(), GoalOf(at_once).AnswerLabel().text());
  }

  // A history named on the command line turns to its tab before the first
  // paint: the panel is made for it, reads its columns and answers.
  void aHistoryOnTheCommandLineIsReadBeforeTheTabsAreMade() {
    PlannerWindow window(kLater);
    const std::string file = std::string(TOVEK_DOCS_EXAMPLES) + "/broker_cp932.csv";
    window.Open(Model::History, std::vector<std::string>{file, "10"});
    auto* panel = window.findChild<HistoryPanel*>();
    QVERIFY(panel != nullptr);
    QCOMPARE(window.AnswerTabs().tabText(window.AnswerTabs().currentIndex()), QStringLiteral("取引の記録"));
    QVERIFY(window.AnswerTabs().currentWidget()->isAncestorOf(panel));
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(panel->Columns().currentText(), QStringLiteral("実現損益（円）"));
    panel->SkipBad().click();
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(window.PageRuinLabel().text(),
             CalcSays(QStringList{QStringLiteral("history"), QString::fromStdString(file), QStringLiteral("10")}
                      << Strings(OptionWords(panel->Reading()))));
  }

  // The steps made before the tabs are undone and redone across their
  // making, and a tab's input changed after it is one step, undone to the
  // input the tab was made with.
  void undoStepsSpanTheMakingOfTheTabs() {
    const std::vector<std::string> given{"45", "2", "5", "300", "50"};
    const std::vector<std::string> first{"40", "2", "5", "300", "50"};
    {
      // Undone before the first paint: the tabs are made first.
      PlannerWindow window(kLater);
      window.Open(Model::FixedRatio, given);
      window.Undo();
      QVERIFY(window.HiddenBuilt());
      QCOMPARE(window.Form(Model::FixedRatio).Texts(), first);
      QCOMPARE(window.CurrentModel(), Model::FixedAmount);
      window.Redo();
      QCOMPARE(window.Form(Model::FixedRatio).Texts(), given);
      QCOMPARE(window.CurrentModel(), Model::FixedRatio);
    }
    PlannerWindow window(kLater);
    window.Open(Model::FixedRatio, given);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.HiddenBuilt(), kWaitMs);
    window.AnswerTabs().setCurrentWidget(&GoalOf(window));
    Retype(GoalOf(window).Input(0), QStringLiteral("900"));
    QCOMPARE(window.UndoStack().count(), 2);
    window.Undo();
    QCOMPARE(GoalOf(window).Input(0)->text(), QStringLiteral("400"));
    QCOMPARE(window.Form(Model::FixedRatio).Texts(), given);
    window.Undo();
    QCOMPARE(window.Form(Model::FixedRatio).Texts(), first);
    QCOMPARE(GoalOf(window).Input(0)->text(), QStringLiteral("400"));
    window.Redo();
    window.Redo();
    QCOMPARE(GoalOf(window).Input(0)->text(), QStringLiteral("900"));
    QCOMPARE(window.Form(Model::FixedRatio).Texts(), given);
  }

  // A history kept in the settings is read when the tabs are not made yet,
  // and the inputs are saved again on close, never having been painted.
  void aHistoryKeptInTheSettingsIsReadBeforeTheTabsAreMade() {
    QTemporaryDir dir;
    const QString path = FourTrades(dir);
    QVERIFY(!path.isEmpty());
    {
      PlannerWindow window;
      window.Open(Model::History, std::vector<std::string>{path.toStdString(), "100"});
      window.SaveSettings();
    }
    {
      PlannerWindow window(kLater);
      window.RestoreSettings();
      QCOMPARE(window.CurrentModel(), Model::History);
      QVERIFY(Settles(window, kWaitMs));
      QCOMPARE(window.PageRuinLabel().text(), CalcSays({QStringLiteral("history"), path, QStringLiteral("100")}));
      window.Form(Model::FixedAmount).SetTexts(std::vector<std::string>{"58"});
      window.close();
    }
    PlannerWindow window(kLater);
    window.RestoreSettings();
    QCOMPARE(window.Form(Model::History).Texts(), (std::vector<std::string>{path.toStdString(), "100"}));
    QCOMPARE(window.Form(Model::FixedAmount).Texts(), (std::vector<std::string>{"58", "10", "10", "200"}));
  }

  // The forms of the models not shown are made with the tabs: until then
  // their entries, restored from the settings, are kept without them, saved
  // again on a close before the first paint, and shown once made.
  void entriesOfAFormNotMadeAreKeptAcrossSessions() {
    const std::vector<std::string> ratio{"41", "2.5", "6", "310", "40"};
    const std::vector<std::string> history{"trades.csv", "150"};
    {
      PlannerWindow window;
      window.Form(Model::FixedRatio).SetTexts(ratio);
      window.Form(Model::History).SetTexts(history);
      window.SaveSettings();
    }
    {
      PlannerWindow window(kLater);
      window.RestoreSettings();
      QCOMPARE(window.CurrentModel(), Model::FixedAmount);
      QVERIFY(!window.FormMade(Model::FixedRatio));
      QVERIFY(!window.FormMade(Model::History));
      QCOMPARE(window.Inputs().entries[1], ratio);
      QCOMPARE(window.Inputs().entries[2], history);
      window.close();
      QVERIFY(!window.FormMade(Model::FixedRatio));
    }
    PlannerWindow window(kLater);
    window.RestoreSettings();
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.HiddenBuilt(), kWaitMs);
    QVERIFY(window.FormMade(Model::FixedRatio));
    QCOMPARE(window.Form(Model::FixedRatio).Texts(), ratio);
    QCOMPARE(window.Form(Model::History).Texts(), history);
    ChooseModel(window, Model::FixedRatio);
    QCOMPARE(window.Form(Model::FixedRatio).Box(0)->text(), QStringLiteral("41"));
  }

  // A model chosen and typed in before the other forms are made, undone:
  // the form of the model first shown comes back with its entries, the
  // other forms made as they were kept, and the Tab chain the same as a
  // window's made at once.
  void undoOfAModelChosenBeforeTheFormsAreMade() {
    PlannerWindow window(kLater);
    ChooseModel(window, Model::FixedRatio);
    QVERIFY(window.FormMade(Model::FixedRatio));
    QVERIFY(!window.FormMade(Model::History));
    Retype(window.Form(Model::FixedRatio).Box(0), QStringLiteral("45"));
    QCOMPARE(window.UndoStack().count(), 2);
    window.Undo();
    window.Undo();
    QVERIFY(window.FormMade(Model::History));
    QCOMPARE(window.CurrentModel(), Model::FixedAmount);
    QVERIFY(window.Form(Model::FixedAmount).isVisibleTo(&window));
    QVERIFY(!window.Form(Model::FixedRatio).isVisibleTo(&window));
    QCOMPARE(window.Form(Model::FixedRatio).Texts(), (std::vector<std::string>{"40", "2", "5", "300", "50"}));
    QCOMPARE(window.Form(Model::History).Texts(), (std::vector<std::string>{"", "200"}));
    window.Redo();
    window.Redo();
    QCOMPARE(window.CurrentModel(), Model::FixedRatio);
    QCOMPARE(window.Form(Model::FixedRatio).Box(0)->text(), QStringLiteral("45"));
    ChooseModel(window, Model::FixedAmount);
    PlannerWindow at_once;
    window.show();
    at_once.show();
    QCOMPARE(TabChain(window), TabChain(at_once));
  }

 private:
  QTemporaryDir config_;
};

}  // namespace tovek::planner

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tovek::planner::PlannerWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "planner_window_test.moc"

