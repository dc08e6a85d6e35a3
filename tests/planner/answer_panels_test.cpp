// SPDX-License-Identifier: MIT
// The 期間, 目標 and ドローダウン panels as a user drives them: inputs and
// entries typed, each panel's sentence read back and compared with
// tovek-calc --json for the same words, the curve's chart and its readout,
// refusals beside their input, and an answer that takes long stopped.
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "planner/answer_panel.h"
#include "planner/chart_view.h"
#include "planner/curve_panel.h"
#include "planner/entry_form.h"
#include "planner/planner_window.h"
#include "plot/sweep_chart.h"
#include "planner_test_support.h"

// Qt 6.8's QTRY_ macros turn a count of milliseconds into int inside their
// own expansion, which GCC 14 reports at each use: Qt's conversion, not
// this file's, silenced here for the waits of these tests alone.
#pragma GCC diagnostic ignored "-Wconversion"

namespace tovek::planner {
namespace {

using questions::Model;

constexpr int kWaitMs = 60000;

AnswerPanel& PanelOf(const PlannerWindow& window, const char* name) {
  auto* panel = window.findChild<AnswerPanel*>(QString::fromLatin1(name));
  if (panel == nullptr) qFatal("no panel %s", name);
  return *panel;
}

// Counts the paint events of the objects it watches.
class PaintCount final : public QObject {
 public:
  int Of(const QObject* watched) const { return counts_.value(watched); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++counts_[watched];
    return false;
  }

 private:
  QHash<const QObject*, int> counts_;
};

// The words tovek-calc takes for a panel's question: command, inputs, the
// model's name and its entries.
QStringList QuestionWords(const char* command, const AnswerPanel& panel, Model model, const PlannerWindow& window) {
  QStringList words{QString::fromLatin1(command)};
  words << Strings(panel.InputTexts()) << QString::fromUtf8(questions::ModelName(model).data())
        << Strings(window.TextsOf(model));
  return words;
}

}  // namespace

class AnswerPanelsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(config_.isValid());
    KeepSettingsIn(config_, QStringLiteral("tovek-planner-panels-test"));
  }

  void init() { QSettings().clear(); }

  // Each panel's inputs are its question's lead entries, named for a
  // screen reader with the model's own label and unit.
  void inputsAreTheFormsLeadEntries() {
    PlannerWindow window;
    QTabWidget& tabs = window.AnswerTabs();
    QCOMPARE(tabs.count(), 6);
    QCOMPARE(tabs.tabText(0), QStringLiteral("期間"));
    QCOMPARE(tabs.tabText(1), QStringLiteral("目標"));
    QCOMPARE(tabs.tabText(2), QStringLiteral("ドローダウン"));
    QCOMPARE(tabs.tabText(3), QStringLiteral("資金計画"));
    QCOMPARE(tabs.tabText(4), QStringLiteral("感度"));
    QCOMPARE(tabs.tabText(5), QStringLiteral("取引の記録"));
    AnswerPanel& curve = PanelOf(window, "curve");
    AnswerPanel& goal = PanelOf(window, "goal");
    AnswerPanel& drawdown = PanelOf(window, "drawdown");
    QCOMPARE(curve.InputCount(), std::size_t{1});
    QCOMPARE(curve.Input(0)->accessibleName(), QStringLiteral("賭けの回数"));
    QVERIFY(curve.Ever(0) == nullptr);
    QCOMPARE(goal.Input(0)->accessibleName(), QStringLiteral("目標の資金"));
    QCOMPARE(goal.Input(0)->accessibleDescription(), QStringLiteral("万円"));
    QVERIFY(goal.Ever(1) != nullptr);
    QCOMPARE(drawdown.Input(0)->accessibleName(), QStringLiteral("ピークからの下落"));
    QCOMPARE(drawdown.Input(0)->accessibleDescription(), QStringLiteral("万円"));
    QCOMPARE(curve.AnswerLabel().accessibleDescription(), QStringLiteral("期間"));
    QVERIFY(curve.AnswerLabel().textInteractionFlags() & Qt::TextSelectableByKeyboard);
    ChooseModel(window, Model::FixedRatio);
    QCOMPARE(drawdown.Input(0)->accessibleDescription(), QStringLiteral("％"));
    QVERIFY(tabs.isTabEnabled(3));
    QVERIFY(tabs.isTabEnabled(4));
    QVERIFY(!tabs.isTabEnabled(5));
    // A history has no curve, no goal, no capital for a target and no heat
    // map of a page's entries; its own panel reads its file.
    ChooseModel(window, Model::History);
    QVERIFY(!tabs.isTabEnabled(0));
    QVERIFY(!tabs.isTabEnabled(1));
    QVERIFY(tabs.isTabEnabled(2));
    QVERIFY(!tabs.isTabEnabled(3));
    QVERIFY(!tabs.isTabEnabled(4));
    QVERIFY(tabs.isTabEnabled(5));
    ChooseModel(window, Model::FixedAmount);
    QVERIFY(tabs.isTabEnabled(0));
    QVERIFY(tabs.isTabEnabled(3));
    QVERIFY(tabs.isTabEnabled(4));
  }

  // Typed inputs and entries, settled: each panel says what tovek-calc
  // --json says for the same words.
  void panelsAnswerAsTovekCalc_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("inputs");  // "ever" ticks the box
    QTest::addColumn<int>("entry");           // of the model, retyped; -1 none
    QTest::addColumn<QString>("typed");
    QTest::newRow("curve amount") << "curve" << int(Model::FixedAmount) << QStringList{"500"} << -1 << "";
    QTest::newRow("curve amount capital") << "curve" << int(Model::FixedAmount) << QStringList{"10000"} << 3 << "50";
    QTest::newRow("curve ratio") << "curve" << int(Model::FixedRatio) << QStringList{"20000"} << 2 << "12";
    QTest::newRow("goal amount") << "goal" << int(Model::FixedAmount) << QStringList{"400", "1000"} << -1 << "";
    QTest::newRow("goal amount ever") << "goal" << int(Model::FixedAmount) << QStringList{"260.5", "ever"} << 0
                                      << "52";
    QTest::newRow("goal ratio ever") << "goal" << int(Model::FixedRatio) << QStringList{"600", "ever"} << -1 << "";
    QTest::newRow("drawdown amount") << "drawdown" << int(Model::FixedAmount) << QStringList{"30", "500"} << -1
                                     << "";
    QTest::newRow("drawdown ratio") << "drawdown" << int(Model::FixedRatio) << QStringList{"30", "500"} << 4
                                    << "100";
  }
  void panelsAnswerAsTovekCalc() {
    QFETCH(QString, panel);
    QFETCH(int, model);
    QFETCH(QStringList, inputs);
    QFETCH(int, entry);
    QFETCH(QString, typed);
    const auto chosen = static_cast<Model>(model);
    PlannerWindow window;
    window.show();
    ChooseModel(window, chosen);
    AnswerPanel& asked = PanelOf(window, panel.toLatin1().constData());
    window.AnswerTabs().setCurrentWidget(&asked);
    for (qsizetype i = 0; i < inputs.size(); ++i) {
      const auto input = static_cast<std::size_t>(i);
      if (inputs[i] == QStringLiteral("ever")) {
        asked.Ever(input)->click();
      } else {
        Retype(asked.Input(input), inputs[i]);
      }
    }
    if (entry >= 0) Retype(window.Form(chosen).Box(static_cast<std::size_t>(entry)), typed);
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(Strings(asked.InputTexts()), inputs);
    const QJsonObject calc = CalcJson(QuestionWords(panel.toLatin1().constData(), asked, chosen, window));
    QVERIFY2(calc.contains(QStringLiteral("sentence")), qPrintable(QJsonDocument(calc).toJson()));
    QCOMPARE(asked.AnswerLabel().text(), calc.value(QStringLiteral("sentence")).toString());
    QVERIFY(asked.AnswerLabel().isEnabled());
    for (std::size_t i = 0; i < asked.InputCount(); ++i) QCOMPARE(asked.InputRefusal(i)->text(), QString());
  }

  // The curve's chart: as many points as the chart has columns, up to the
  // horizon, and the page's bracket of ruin ever as its limit, as
  // tovek-calc's curve gives it; the readout follows the cursor.
  void theCurvesChartEndsAtTheBracketForEver() {
    PlannerWindow window;
    window.resize(900, 1000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto& curve = static_cast<CurvePanel&>(PanelOf(window, "curve"));
    Retype(curve.Input(0), QStringLiteral("5000"));
    QVERIFY(Settles(window, kWaitMs));
    const plot::SweepChart* chart = curve.Chart().Chart();
    QVERIFY(chart != nullptr);
    QCOMPARE(chart->points.size(), std::size_t{plot::kChartWidth});
    QCOMPARE(chart->points.back().value, 5000.0);
    const QJsonObject calc = CalcJson(QuestionWords("curve", curve, Model::FixedAmount, window));
    QVERIFY(chart->reference.has_value());
    QCOMPARE(chart->reference->lower, calc.value(QStringLiteral("ever_lower")).toDouble());
    QCOMPARE(chart->reference->upper, calc.value(QStringLiteral("ever_upper")).toDouble());
    QCOMPARE(QString::fromStdString(chart->title),
             QStringLiteral("定額　勝率 60％　勝ち 10万円　負け 10万円　資金 200万円　5000回まで"));

    // The cursor over the chart reads tovek-calc's row of the curve's
    // table for the point under it: the second, 2 bets, where points stand
    // far apart on the logarithmic axis.
    const CalcRun calc_tsv = RunCalc(QuestionWords("curve", curve, Model::FixedAmount, window)
                                     << QStringLiteral("--points") << QStringLiteral("800"));
    QVERIFY(calc_tsv.finished);
    const QString row = QString::fromUtf8(calc_tsv.out.split('\n').at(2));
    QVERIFY2(row.startsWith(QStringLiteral("2\t")), qPrintable(row));
    const int x = static_cast<int>(std::lround(curve.Chart().WidgetX(2.0)));
    QTest::mouseMove(&curve.Chart(), QPoint(x, curve.Chart().height() / 2));
    QTRY_COMPARE(curve.ReadoutLabel().text(), QStringLiteral("2回以内：") + row.section(QLatin1Char('\t'), 3));
    QCOMPARE(curve.Chart().toolTip(), curve.ReadoutLabel().text());
  }

  // A new chart repaints the chart alone, not the tab's frame and the panel
  // beneath it, which cost the UI thread as much again at every answer.
  // Anything else repainting the window meanwhile (its activation, a
  // focus moving) can only add paints: of a few charts, one at least
  // must be painted alone, and none is where the frame is painted under
  // every chart.
  void aNewChartRepaintsTheChartAlone() {
    PlannerWindow window;
    window.resize(900, 1000);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
    auto& curve = static_cast<CurvePanel&>(PanelOf(window, "curve"));
    QVERIFY(curve.Chart().HasChart());
    // No cursor blinks in the tab meanwhile.
    window.Form(Model::FixedAmount).Box(0)->setFocus();
    const plot::SweepChart chart = *curve.Chart().Chart();
    bool alone = false;
    for (int i = 0; i < 5 && !alone; ++i) {
      QApplication::processEvents();
      PaintCount paints;
      for (QObject* watched : std::initializer_list<QObject*>{&window.AnswerTabs(), &curve, &curve.Chart()}) {
        watched->installEventFilter(&paints);
      }
      curve.Chart().SetChart(chart, {});
      QTRY_VERIFY(paints.Of(&curve.Chart()) > 0);
      alone = paints.Of(&window.AnswerTabs()) == 0 && paints.Of(&curve) == 0;
    }
    QVERIFY(alone);
  }

  // A refused input shows tovek-calc's message beside it, the answer keeps
  // its last text greyed, and all comes back once the input is right.
  void aRefusedInputStandsBesideIt_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("typed");
    QTest::newRow("horizon not a number") << "curve" << 0 << "abc";
    QTest::newRow("horizon zero") << "curve" << 0 << "0";
    QTest::newRow("goal below the capital") << "goal" << 0 << "150";
    QTest::newRow("goal horizon") << "goal" << 1 << "-3";
    QTest::newRow("drawdown negative") << "drawdown" << 0 << "-5";
    QTest::newRow("drawdown horizon") << "drawdown" << 1 << "1.5";
  }
  void aRefusedInputStandsBesideIt() {
    QFETCH(QString, panel);
    QFETCH(int, input);
    QFETCH(QString, typed);
    PlannerWindow window;
    window.show();
    AnswerPanel& asked = PanelOf(window, panel.toLatin1().constData());
    QVERIFY(Settles(window, kWaitMs));
    const QString before = asked.AnswerLabel().text();
    QVERIFY(!before.isEmpty());
    QVERIFY(asked.AnswerLabel().isEnabled());
    const auto refused = static_cast<std::size_t>(input);
    const QString kept = asked.Input(refused)->text();

    Retype(asked.Input(refused), typed);
    QVERIFY(Settles(window, kWaitMs));
    const QString message = CalcMessage(QuestionWords(panel.toLatin1().constData(), asked, Model::FixedAmount, window));
    QVERIFY(!message.isEmpty());
    for (std::size_t i = 0; i < asked.InputCount(); ++i) {
      QCOMPARE(asked.InputRefusal(i)->text(), i == refused ? message : QString());
    }
    QCOMPARE(asked.AnswerLabel().text(), before);
    QVERIFY(!asked.AnswerLabel().isEnabled());

    Retype(asked.Input(refused), kept);
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(asked.InputRefusal(refused)->text(), QString());
    QCOMPARE(asked.AnswerLabel().text(), before);
    QVERIFY(asked.AnswerLabel().isEnabled());
  }

  // A goal refused by a change of the capital, not of the goal: the
  // message stands beside the goal. A refused entry of the model greys
  // the panels and puts nothing beside their inputs: its message stands
  // beside the entry.
  void aRefusalOfTheEntriesGreysThePanels() {
    PlannerWindow window;
    window.show();
    AnswerPanel& goal = PanelOf(window, "goal");
    QLineEdit* capital = window.Form(Model::FixedAmount).Box(3);
    Retype(capital, QStringLiteral("450"));
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(goal.InputRefusal(0)->text(), QStringLiteral("目標の資金が不正です"));
    QVERIFY(!goal.AnswerLabel().isEnabled());

    Retype(capital, QStringLiteral("200"));
    Retype(window.Form(Model::FixedAmount).Box(0), QStringLiteral("0"));
    QVERIFY(Settles(window, kWaitMs));
    QVERIFY(!window.Form(Model::FixedAmount).Refusal(0)->text().isEmpty());
    for (const char* name : {"curve", "goal", "drawdown"}) {
      AnswerPanel& panel = PanelOf(window, name);
      QVERIFY2(!panel.AnswerLabel().isEnabled(), name);
      for (std::size_t i = 0; i < panel.InputCount(); ++i) QCOMPARE(panel.InputRefusal(i)->text(), QString());
    }
  }

  // An answer that takes long shows its progress after 300 ms; 停止 hides
  // it and its result is never shown, while the next answer is.
  void aLongAnswerShowsProgressAndStops() {
    PlannerWindow window;
    window.show();
    AnswerPanel& goal = PanelOf(window, "goal");
    window.AnswerTabs().setCurrentWidget(&goal);
    Retype(window.Form(Model::FixedAmount).Box(0), QStringLiteral("50.001"));
    Retype(window.Form(Model::FixedAmount).Box(1), QStringLiteral("1"));
    Retype(window.Form(Model::FixedAmount).Box(2), QStringLiteral("1"));
    Retype(window.Form(Model::FixedAmount).Box(3), QStringLiteral("1000"));
    Retype(goal.Input(0), QStringLiteral("2000"));
    Retype(goal.Input(1), QStringLiteral("10"));
    QVERIFY(Settles(window, kWaitMs));
    const QString short_answer = goal.AnswerLabel().text();
    QVERIFY(goal.Progress().isHidden());

    Retype(goal.Input(1), QStringLiteral("300000"));
    QTRY_VERIFY_WITH_TIMEOUT(goal.Progress().isVisible(), 5000);
    QVERIFY(!goal.AnswerLabel().isEnabled());
    QTest::mouseClick(goal.findChild<QPushButton*>(QStringLiteral("stop")), Qt::LeftButton);
    QVERIFY(goal.Progress().isHidden());
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(goal.AnswerLabel().text(), short_answer);
    QVERIFY(!goal.AnswerLabel().isEnabled());

    Retype(goal.Input(1), QStringLiteral("20"));
    QVERIFY(Settles(window, kWaitMs));
    QCOMPARE(goal.AnswerLabel().text(), CalcJson(QuestionWords("goal", goal, Model::FixedAmount, window))
                                            .value(QStringLiteral("sentence"))
                                            .toString());
    QVERIFY(goal.AnswerLabel().isEnabled());

    // Long again, then a model the panel does not answer: what it asked is
    // stopped, and its progress goes with it.
    Retype(goal.Input(1), QStringLiteral("300000"));
    QTRY_VERIFY_WITH_TIMEOUT(goal.Progress().isVisible(), 5000);
    QVERIFY(!goal.Takes(Model::History));
    ChooseModel(window, Model::History);
    QVERIFY(Settles(window, kWaitMs));
    QVERIFY(goal.Progress().isHidden());
  }

 private:
  QTemporaryDir config_;
};

}  // namespace tovek::planner

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tovek::planner::AnswerPanelsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "answer_panels_test.moc"

