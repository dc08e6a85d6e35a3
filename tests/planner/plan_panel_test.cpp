// SPDX-License-Identifier: MIT
// The 資金計画 panel as a user drives it: entries and the target typed, the
// capital, the bet rate and the Kelly rate read back and compared with
// tovek-calc --json for the same words, a refused target beside it, the
// fixed amount's capital alone, and the chart of the bet rates against
// tovek-calc's sweep, with the chosen rate marked.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <cmath>
#include <memory>

#include "planner/chart_view.h"
#include "planner/entry_form.h"
#include "planner/history_files.h"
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

constexpr int kWaitMs = 60000;

// Each line tovek-calc --json writes for the words.
QList<QByteArray> CalcLines(const QStringList& words) {
  const CalcRun run = RunCalc(QStringList(words) << QStringLiteral("--json"));
  if (!run.finished) return {QByteArray()};
  return run.out.trimmed().split('\n');
}

// What tovek-calc says for the words: its sentence, or its message, as its
// JSON holds them.
QString CalcText(const QStringList& words) {
  const QJsonObject json = CalcJson(words);
  if (json.contains(QStringLiteral("sentence"))) return json.value(QStringLiteral("sentence")).toString();
  return json.value(QStringLiteral("message")).toString(QStringLiteral("(no answer: ") + words.join(' ') + ")");
}

PlanPanel& PlanOf(const PlannerWindow& window) {
  auto* panel = window.findChild<PlanPanel*>(QStringLiteral("plan"));
  if (panel == nullptr) qFatal("no 資金計画 panel");
  return *panel;
}

// The window on `model`, with `entry` retyped (-1: none) and the target.
struct Typed {
  Typed(Model model, int entry, const QString& typed, const QString& target) {
    window.resize(1000, 1000);
    window.show();
    ChooseModel(window, model);
    window.AnswerTabs().setCurrentWidget(&PlanOf(window));
    if (entry >= 0) Retype(window.Form(model).Box(static_cast<std::size_t>(entry)), typed);
    Retype(&PlanOf(window).Target(), target);
  }
  bool Settle() { return Settles(window, kWaitMs); }
  PlanPanel& Panel() const { return PlanOf(window); }
  PlannerWindow window;
};

QStringList Split(const char* words) { return QString::fromLatin1(words).split(' ', Qt::SkipEmptyParts); }

// The panel alone on the fixed ratio's first entries, on a pool of one
// thread that a job of the test's may hold: what the panel asks while it
// is held waits, as a long computation keeps it waiting.
struct Held {
  Held() {
    pool.setMaxThreadCount(1);
    panel = std::make_unique<PlanPanel>(PanelContext{pool, histories, PlannerWindow::kPauseMs});
    panel->show();
    panel->EntriesEdited(Model::FixedRatio, {"40", "2", "5", "300", "50"});
  }
  ~Held() {
    Release();
    pool.waitForDone();
  }
  void Hold() {
    pool.start([this] { gate.acquire(); });
    held = true;
  }
  void Release() {
    if (held) gate.release();
    held = false;
  }
  bool Settle() const { return Settles(*panel, kWaitMs); }
  QThreadPool pool;
  HistoryFiles histories;
  QSemaphore gate;
  bool held = false;
  std::unique_ptr<PlanPanel> panel;
};

}  // namespace

class PlanPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(config_.isValid());
    KeepSettingsIn(config_, QStringLiteral("tovek-planner-plan-test"));
  }

  void init() { QSettings().clear(); }

  // The tab stands after ドローダウン; the target is the description's
  // entry, and every control a screen reader reaches has a name.
  void theTargetIsTheDescriptionsEntry() {
    PlannerWindow window;
    QTabWidget& tabs = window.AnswerTabs();
    PlanPanel& panel = PlanOf(window);
    QCOMPARE(tabs.tabText(tabs.indexOf(&panel)), QStringLiteral("資金計画"));
    QCOMPARE(tabs.indexOf(&panel), tabs.indexOf(window.findChild<QWidget*>(QStringLiteral("drawdown"))) + 1);
    QCOMPARE(panel.Target().objectName(), QStringLiteral("TARGET"));
    QCOMPARE(panel.Target().accessibleName(), QStringLiteral("目標の破産確率"));
    QCOMPARE(panel.Target().accessibleDescription(), QStringLiteral("％"));
    QCOMPARE(panel.TargetRefusal().accessibleDescription(), QStringLiteral("目標の破産確率の注意"));
    QCOMPARE(panel.TargetRefusal().buddy(), &panel.Target());
    QCOMPARE(panel.CapitalLabel().accessibleDescription(), QStringLiteral("資金"));
    QCOMPARE(panel.BetRateLabel().accessibleDescription(), QStringLiteral("賭け率"));
    QCOMPARE(panel.KellyLabel().accessibleDescription(), QStringLiteral("ケリー基準"));
    int reached = 0;
    for (QWidget* widget : panel.findChildren<QWidget*>()) {
      if (widget->focusPolicy() == Qt::NoFocus) continue;
      const auto* button = qobject_cast<QPushButton*>(widget);
      // A label's text is its name to a screen reader; one not shown yet
      // is said by its description.
      const QString name = button ? button->text() : widget->accessibleName() + widget->accessibleDescription();
      QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName() + QStringLiteral(" has no name")));
      ++reached;
    }
    QVERIFY(reached >= 5);  // the target, three answers and 停止
    ChooseModel(window, Model::History);
    QVERIFY(!tabs.isTabEnabled(tabs.indexOf(&panel)));
    ChooseModel(window, Model::FixedRatio);
    QVERIFY(tabs.isTabEnabled(tabs.indexOf(&panel)));
  }

  // Tab goes as the panel reads: the target, then each answer and its
  // コピー, then the chart.
  void tabGoesAsThePanelReads() {
    Typed shown(Model::FixedRatio, -1, {}, QStringLiteral("1"));
    QVERIFY(shown.Settle());
    PlanPanel& panel = shown.Panel();
    std::vector<QWidget*> chain;
    for (QWidget* at = shown.window.nextInFocusChain(); at != &shown.window; at = at->nextInFocusChain()) {
      if (panel.isAncestorOf(at) && at->isVisible() && (at->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
        chain.push_back(at);
      }
    }
    const auto copy = [&panel](const QLabel& answer) {
      return panel.findChild<QPushButton*>(answer.objectName() + QStringLiteral("_copy"));
    };
    const std::vector<QWidget*> expected{&panel.Target(),      &panel.CapitalLabel(), copy(panel.CapitalLabel()),
                                         &panel.BetRateLabel(), copy(panel.BetRateLabel()), &panel.KellyLabel(),
                                         copy(panel.KellyLabel()), &panel.Chart()};
    QCOMPARE(chain, expected);
  }

  // Typed entries and target, settled: each line says what tovek-calc
  // --json says for the same words, its refusal included.
  void answersAsTovekCalc_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("entry");  // of the model, retyped; -1 none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("capital");
    QTest::addColumn<QStringList>("bet_rate");  // empty: not shown
    QTest::addColumn<QStringList>("kelly");
    const QStringList none;
    QTest::newRow("amount") << int(Model::FixedAmount) << -1 << "" << "1"
                            << Split("capital fixed-amount 60 10 10 1") << none << none;
    QTest::newRow("amount win rate") << int(Model::FixedAmount) << 0 << "55" << "0.5"
                                     << Split("capital fixed-amount 55 10 10 0.5") << none << none;
    QTest::newRow("amount losing") << int(Model::FixedAmount) << 0 << "45" << "1"
                                   << Split("capital fixed-amount 45 10 10 1") << none << none;
    QTest::newRow("ratio") << int(Model::FixedRatio) << -1 << "" << "1"
                           << Split("capital fixed-ratio 40 2 5 50 1") << Split("bet-rate 40 2 300 50 1")
                           << Split("kelly 40 2 300 50");
    QTest::newRow("ratio capital") << int(Model::FixedRatio) << 3 << "500" << "2.5"
                                   << Split("capital fixed-ratio 40 2 5 50 2.5")
                                   << Split("bet-rate 40 2 500 50 2.5") << Split("kelly 40 2 500 50");
    QTest::newRow("ratio threshold") << int(Model::FixedRatio) << 4 << "120" << "0.1"
                                     << Split("capital fixed-ratio 40 2 5 120 0.1")
                                     << Split("bet-rate 40 2 300 120 0.1") << Split("kelly 40 2 300 120");
    QTest::newRow("ratio without growth") << int(Model::FixedRatio) << 0 << "30" << "1"
                                          << Split("capital fixed-ratio 30 2 5 50 1")
                                          << Split("bet-rate 30 2 300 50 1") << Split("kelly 30 2 300 50");
  }
  void answersAsTovekCalc() {
    QFETCH(int, model);
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(QString, target);
    QFETCH(QStringList, capital);
    QFETCH(QStringList, bet_rate);
    QFETCH(QStringList, kelly);
    Typed shown(static_cast<Model>(model), entry, typed, target);
    QVERIFY(shown.Settle());
    PlanPanel& panel = shown.Panel();
    QCOMPARE(panel.TargetRefusal().text(), QString());
    QCOMPARE(panel.CapitalLabel().text(), CalcText(capital));
    QVERIFY(panel.CapitalLabel().isEnabled());
    if (bet_rate.isEmpty()) return;
    QCOMPARE(panel.BetRateLabel().text(), CalcText(bet_rate));
    QCOMPARE(panel.KellyLabel().text(), CalcText(kelly));
    QVERIFY(panel.BetRateLabel().isEnabled());
    QVERIFY(panel.KellyLabel().isEnabled());
  }

  // A refused target shows tovek-calc's message beside it; the answers
  // keep their last text, greyed, and come back once it is right.
  void aRefusedTargetStandsBesideIt_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("words");  // tovek-calc's, before the target
    QTest::newRow("amount not a number") << int(Model::FixedAmount) << "abc" << "capital fixed-amount 60 10 10";
    QTest::newRow("amount zero") << int(Model::FixedAmount) << "0" << "capital fixed-amount 60 10 10";
    QTest::newRow("amount hundred") << int(Model::FixedAmount) << "100" << "capital fixed-amount 60 10 10";
    QTest::newRow("ratio negative") << int(Model::FixedRatio) << "-2" << "capital fixed-ratio 40 2 5 50";
    QTest::newRow("ratio empty") << int(Model::FixedRatio) << "" << "capital fixed-ratio 40 2 5 50";
  }
  void aRefusedTargetStandsBesideIt() {
    QFETCH(int, model);
    QFETCH(QString, typed);
    QFETCH(QString, words);
    Typed shown(static_cast<Model>(model), -1, {}, QStringLiteral("1"));
    QVERIFY(shown.Settle());
    PlanPanel& panel = shown.Panel();
    const QString before = panel.CapitalLabel().text();
    QVERIFY(!before.isEmpty());

    Retype(&panel.Target(), typed);
    QVERIFY(shown.Settle());
    const QString message = CalcText(QStringList(Split(words.toLatin1().constData())) << typed);
    QVERIFY(!message.isEmpty());
    QCOMPARE(panel.TargetRefusal().text(), message);
    QCOMPARE(panel.CapitalLabel().text(), before);
    QVERIFY(!panel.CapitalLabel().isEnabled());
    QVERIFY(!panel.BetRateLabel().isEnabled());
    QVERIFY(!panel.KellyLabel().isEnabled());
    // The page itself is not refused.
    for (std::size_t i = 0; i < shown.window.Form(static_cast<Model>(model)).Count(); ++i) {
      QCOMPARE(shown.window.Form(static_cast<Model>(model)).Refusal(i)->text(), QString());
    }

    Retype(&panel.Target(), QStringLiteral("1"));
    QVERIFY(shown.Settle());
    QCOMPARE(panel.TargetRefusal().text(), QString());
    QCOMPARE(panel.CapitalLabel().text(), before);
    QVERIFY(panel.CapitalLabel().isEnabled());
  }

  // A refused entry of the page greys the panel, with nothing beside the
  // target: the message stands beside the entry.
  void aRefusedEntryGreysThePanel() {
    Typed shown(Model::FixedRatio, -1, {}, QStringLiteral("1"));
    QVERIFY(shown.Settle());
    Retype(shown.window.Form(Model::FixedRatio).Box(0), QStringLiteral("0"));
    QVERIFY(shown.Settle());
    QVERIFY(!shown.window.Form(Model::FixedRatio).Refusal(0)->text().isEmpty());
    QCOMPARE(shown.Panel().TargetRefusal().text(), QString());
    QVERIFY(!shown.Panel().CapitalLabel().isEnabled());
    QVERIFY(!shown.Panel().Chart().isEnabled());
  }

  // The fixed amount takes the capital alone: the bet rate's answers are
  // hidden and a line says why; the fixed ratio shows them again.
  void theFixedAmountShowsItsCapital() {
    Typed shown(Model::FixedAmount, -1, {}, QStringLiteral("1"));
    QVERIFY(shown.Settle());
    PlanPanel& panel = shown.Panel();
    QVERIFY(panel.CapitalLabel().isVisible());
    QCOMPARE(panel.CapitalLabel().text(), CalcText(Split("capital fixed-amount 60 10 10 1")));
    QVERIFY(panel.Note().isVisible());
    QCOMPARE(panel.Note().text(), QStringLiteral("定額には賭け率がないため、資金だけを答えます"));
    QVERIFY(!panel.BetRateLabel().isVisible());
    QVERIFY(!panel.KellyLabel().isVisible());
    QVERIFY(!panel.Chart().isVisible());
    QCOMPARE(panel.BetRateLabel().text(), QString());

    ChooseModel(shown.window, Model::FixedRatio);
    QVERIFY(shown.Settle());
    QVERIFY(!panel.Note().isVisible());
    QVERIFY(panel.BetRateLabel().isVisible());
    QVERIFY(panel.Chart().isVisible());
    QCOMPARE(panel.CapitalLabel().text(), CalcText(Split("capital fixed-ratio 40 2 5 50 1")));
    ChooseModel(shown.window, Model::FixedAmount);
    QVERIFY(shown.Settle());
    QVERIFY(!panel.Chart().isVisible());
    QCOMPARE(panel.CapitalLabel().text(), CalcText(Split("capital fixed-amount 60 10 10 1")));
  }

  // The chart is tovek-calc's sweep of the bet rate, point for point, with
  // its marks (the bet rate for the target, the Kelly rate) and the rate
  // the page holds; the cursor reads the sweep's row under it.
  void theChartMarksTheChosenRate() {
    Typed shown(Model::FixedRatio, -1, {}, QStringLiteral("1"));
    QVERIFY(shown.Settle());
    PlanPanel& panel = shown.Panel();
    const plot::SweepChart* chart = panel.Chart().Chart();
    QVERIFY(chart != nullptr);
    // The Kelly rate, 10 ％, is the largest: the sweep reaches 20 ％.
    QCOMPARE(QString::fromStdString(panel.SweepRange()), QStringLiteral("0.1:20:0.1"));
    QCOMPARE(QString::fromStdString(chart->title),
             QStringLiteral("定率　勝率 40％　利益/損失 2　賭け率 0.1〜20％　資金 300万円　破産基準 50万円"));
    QCOMPARE(QString::fromStdString(chart->x_title), QStringLiteral("賭け率（％）"));
    const QList<QByteArray> rows = CalcLines(Split("sweep fixed-ratio 40 2 0.1:20:0.1 300 50"));
    QCOMPARE(chart->points.size(), std::size_t(rows.size()));
    for (std::size_t i = 0; i < chart->points.size(); ++i) {
      const QJsonObject row = QJsonDocument::fromJson(rows[qsizetype(i)]).object();
      const plot::ChartPoint& point = chart->points[i];
      QCOMPARE(point.value, row.value(QStringLiteral("value")).toDouble());
      QCOMPARE(point.has_bounds, row.value(QStringLiteral("kind")).toString() == QStringLiteral("bounds"));
      QCOMPARE(point.lower, row.value(QStringLiteral("lower")).toDouble());
      QCOMPARE(point.upper, row.value(QStringLiteral("upper")).toDouble());
    }
    QVERIFY(chart->target.has_value());
    QCOMPARE(*chart->target, 1.0);
    QCOMPARE(chart->marks.size(), std::size_t{3});
    QCOMPARE(chart->marks[0].value, CalcJson(Split("bet-rate 40 2 300 50 1")).value(QStringLiteral("limit")).toDouble());
    QCOMPARE(QString::fromStdString(chart->marks[0].label), QStringLiteral("目標の賭け率 5.54362％"));
    QCOMPARE(chart->marks[1].value, CalcJson(Split("kelly 40 2 300 50")).value(QStringLiteral("bet_rate")).toDouble());
    QCOMPARE(QString::fromStdString(chart->marks[1].label), QStringLiteral("ケリー基準 10.000％"));
    QCOMPARE(chart->marks[2].value, 5.0);
    QCOMPARE(QString::fromStdString(chart->marks[2].label), QStringLiteral("賭け率 5％"));

    // The cursor at the chosen rate reads the sweep's row for 5 ％.
    const int x = static_cast<int>(std::lround(panel.Chart().WidgetX(5.0)));
    QTest::mouseMove(&panel.Chart(), QPoint(x, panel.Chart().height() / 2));
    const QJsonObject at_five = QJsonDocument::fromJson(rows[49]).object();
    QCOMPARE(at_five.value(QStringLiteral("value")).toDouble(), 5.0);
    QTRY_COMPARE(panel.ReadoutLabel().text(),
                 QStringLiteral("賭け率 5％：") + at_five.value(QStringLiteral("text")).toString());

    // Another rate typed moves its mark; a lower target moves the target's.
    Retype(shown.window.Form(Model::FixedRatio).Box(2), QStringLiteral("7.5"));
    Retype(&panel.Target(), QStringLiteral("0.5"));
    QVERIFY(shown.Settle());
    chart = panel.Chart().Chart();
    QCOMPARE(chart->marks.size(), std::size_t{3});
    QCOMPARE(chart->marks[2].value, 7.5);
    QCOMPARE(QString::fromStdString(chart->marks[2].label), QStringLiteral("賭け率 7.5％"));
    QCOMPARE(*chart->target, 0.5);
    QCOMPARE(chart->marks[0].value,
             CalcJson(Split("bet-rate 40 2 300 50 0.5")).value(QStringLiteral("limit")).toDouble());
    // A rate beyond the Kelly rate widens the sweep to hold it.
    Retype(shown.window.Form(Model::FixedRatio).Box(2), QStringLiteral("30"));
    QVERIFY(shown.Settle());
    QCOMPARE(QString::fromStdString(panel.SweepRange()), QStringLiteral("0.25:50:0.25"));
    QCOMPARE(panel.Chart().Chart()->marks.back().value, 30.0);
  }

  // 停止 drops the answers asked: nothing is left to compute, the last
  // answers stay greyed, and the next edit asks again.
  void stopDropsTheAnswersAsked() {
    Typed shown(Model::FixedRatio, -1, {}, QStringLiteral("1"));
    QVERIFY(shown.Settle());
    PlanPanel& panel = shown.Panel();
    const QString before = panel.BetRateLabel().text();
    // Typed, and stopped before the pause lets the event loop ask.
    Retype(&panel.Target(), QStringLiteral("2"));
    QVERIFY(!shown.window.Settled());
    panel.findChild<QPushButton*>(QStringLiteral("stop"))->click();
    QVERIFY(panel.Settled());
    QVERIFY(panel.Progress().isHidden());
    QCOMPARE(panel.BetRateLabel().text(), before);
    QVERIFY(!panel.BetRateLabel().isEnabled());
    QVERIFY(!panel.CapitalLabel().isEnabled());

    Retype(&panel.Target(), QStringLiteral("2.5"));
    QVERIFY(shown.Settle());
    QCOMPARE(panel.BetRateLabel().text(), CalcText(Split("bet-rate 40 2 300 50 2.5")));
    QVERIFY(panel.BetRateLabel().isEnabled());
  }

  // Answers not of the target as it stands grey at once, chart and all;
  // a computation overtaken by a newer target is stopped where it stands,
  // not left to run to its end, and only the newer one is shown.
  void aSupersededPlanIsStopped() {
    Held held;
    PlanPanel& panel = *held.panel;
    QVERIFY(held.Settle());
    const QString capital = panel.CapitalLabel().text();
    QCOMPARE(capital, CalcText(Split("capital fixed-ratio 40 2 5 50 1")));
    QVERIFY(panel.Chart().isEnabled());

    held.Hold();
    Retype(&panel.Target(), QStringLiteral("0.5"));
    for (QWidget* answer : std::initializer_list<QWidget*>{&panel.CapitalLabel(), &panel.BetRateLabel(),
                                                            &panel.KellyLabel(), &panel.Chart()}) {
      QVERIFY2(!answer->isEnabled(), qPrintable(answer->objectName()));
    }
    QCOMPARE(panel.CapitalLabel().text(), capital);
    // Asked, and waiting behind the held job.
    QTRY_VERIFY_WITH_TIMEOUT(panel.Progress().isVisible(), kWaitMs);
    Retype(&panel.Target(), QStringLiteral("2"));
    held.Release();
    QVERIFY(held.Settle());
    QCOMPARE(panel.StoppedCount(), std::uint64_t{1});
    QVERIFY(panel.Progress().isHidden());
    QCOMPARE(panel.CapitalLabel().text(), CalcText(Split("capital fixed-ratio 40 2 5 50 2")));
    QCOMPARE(panel.BetRateLabel().text(), CalcText(Split("bet-rate 40 2 300 50 2")));
    QVERIFY(panel.CapitalLabel().isEnabled());
    QVERIFY(panel.Chart().isEnabled());
    QCOMPARE(*panel.Chart().Chart()->target, 2.0);
  }

  // A computation still going after 300 ms shows its progress and 停止;
  // 停止 hides them and stops it, and its answers are never shown.
  void aLongPlanShowsProgressAndStops() {
    Held held;
    PlanPanel& panel = *held.panel;
    QVERIFY(held.Settle());
    const QString capital = panel.CapitalLabel().text();
    QVERIFY(panel.Progress().isHidden());

    held.Hold();
    Retype(&panel.Target(), QStringLiteral("0.5"));
    QTRY_VERIFY_WITH_TIMEOUT(panel.Progress().isVisible(), kWaitMs);
    auto* stop = panel.findChild<QPushButton*>(QStringLiteral("stop"));
    QVERIFY(stop->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(panel.Progress().isHidden());
    held.Release();
    QVERIFY(held.Settle());
    QCOMPARE(panel.StoppedCount(), std::uint64_t{1});
    QCOMPARE(panel.CapitalLabel().text(), capital);
    QVERIFY(!panel.CapitalLabel().isEnabled());
    QVERIFY(!panel.Chart().isEnabled());
  }

  // The tab makes the window no larger than the others make it: its chart
  // takes the height they leave.
  void theWindowOpensAsTallAsWithoutIt() {
    for (const Model model : {Model::FixedRatio, Model::FixedAmount}) {
      // Shown with its answers, whose lines wrap at the window's width.
      Typed shown(model, -1, {}, QStringLiteral("1"));
      PlannerWindow& window = shown.window;
      QVERIFY(shown.Settle());
      window.resize(window.sizeHint());
      const QSize with = window.sizeHint();
      QTabWidget& tabs = window.AnswerTabs();
      tabs.setCurrentIndex(0);
      tabs.removeTab(tabs.indexOf(&PlanOf(window)));
      // No larger: a tab taken out may leave the answers' copy buttons
      // wrapping a line otherwise, a few pixels either way.
      const QSize without = window.sizeHint();
      QCOMPARE(with.width(), without.width());
      QVERIFY2(with.height() <= without.height(), qPrintable(QStringLiteral("%1 > %2").arg(with.height()).arg(without.height())));
    }
  }

  // Pictures to look at, at 1× and 2×: the chart is painted by --plot's
  // code, so at 2× its lines are drawn at the doubled resolution.
  void screenshots() {
    const QString dir = QStringLiteral(TOVEK_SCREENSHOT_DIR);
    QVERIFY(QDir().mkpath(dir));
    for (const Model model : {Model::FixedRatio, Model::FixedAmount}) {
      Typed shown(model, -1, {}, QStringLiteral("1"));
      // The size the window opens at.
      shown.window.resize(shown.window.sizeHint());
      QVERIFY(shown.Settle());
      PlanPanel& panel = shown.Panel();
      const QString name = model == Model::FixedRatio ? QStringLiteral("plan_panel") : QStringLiteral("plan_panel_amount");
      for (const int scale : {1, 2}) {
        QImage image(shown.window.size() * scale, QImage::Format_ARGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        shown.window.render(&image);
        const QString path = dir + QStringLiteral("/%1_%2x.png").arg(name).arg(scale);
        QVERIFY(image.save(path));
        if (model != Model::FixedRatio) continue;
        // The band is drawn: not all of the chart's area is the window's.
        const QRect area(panel.Chart().mapTo(&shown.window, QPoint(0, 0)) * scale, panel.Chart().size() * scale);
        const QImage drawn = image.copy(area);
        const QColor ground = drawn.pixelColor(0, 0);
        int coloured = 0;
        for (int y = 0; y < drawn.height(); y += 2) {
          for (int x = 0; x < drawn.width(); x += 2) coloured += drawn.pixelColor(x, y) != ground ? 1 : 0;
        }
        QVERIFY2(coloured > drawn.width() * drawn.height() / 40, qPrintable(path));
      }
    }
  }

 private:
  QTemporaryDir config_;
};

}  // namespace tovek::planner

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tovek::planner::PlanPanelTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "plan_panel_test.moc"
