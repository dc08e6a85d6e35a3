// SPDX-License-Identifier: MIT
// The chart's readout as a new chart comes: it reads the point the keys
// chose while the chart has the focus, the point under the cursor while
// the cursor is over it, and otherwise nothing, never the old chart's
// figure under the new chart.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "planner/chart_view.h"

// Qt 6.8's QTRY_ macros turn a count of milliseconds into int inside their
// own expansion, which GCC 14 reports at each use: Qt's conversion, not
// this file's, silenced here for the waits of these tests alone.
#pragma GCC diagnostic ignored "-Wconversion"

namespace tovek::planner {
namespace {

// A chart of `count` points at 1, 2, …, each read out as "`name` n".
struct Chart {
  plot::SweepChart chart;
  std::vector<QString> readouts;
};
Chart Points(const QString& name, int count) {
  Chart made;
  made.chart.title = name.toStdString();
  made.chart.x_title = "賭けの回数";
  for (int n = 1; n <= count; ++n) {
    made.chart.points.push_back({double(n), true, 0.1 * n, 0.2 * n});
    made.readouts.push_back(QStringLiteral("%1 %2").arg(name).arg(n));
  }
  return made;
}

// The chart with its readout, beside a box the focus can go to.
struct Fixture {
  QWidget window;
  QLineEdit* box = new QLineEdit(&window);
  ChartView* chart = new ChartView(QStringLiteral("図"), &window);
  QLabel* readout = ChartReadout(*chart, &window);

  Fixture() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(chart);
    layout->addWidget(readout);
    window.resize(800, 600);
    Show(Points(QStringLiteral("前"), 5));
  }
  void Show(const Chart& shown) { chart->SetChart(shown.chart, shown.readouts); }
  void MoveTo(double value) {
    QTest::mouseMove(chart, QPoint(int(chart->WidgetX(value)), chart->height() / 2));
  }
};

}  // namespace

class ChartViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Focused, the new chart reads the point the keys chose, or its last
  // where it has fewer points.
  void aFocusedChartReadsTheChosenPoint() {
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.chart->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.chart->hasFocus());
    QTest::keyClick(f.chart, Qt::Key_End);
    QCOMPARE(f.readout->text(), QStringLiteral("前 5"));
    f.Show(Points(QStringLiteral("後"), 3));
    QCOMPARE(f.readout->text(), QStringLiteral("後 3"));
    QCOMPARE(f.chart->Chosen(), std::size_t{2});
  }

  // Left by the focus and not under the cursor, the new chart clears the
  // readout; the place chosen is kept for the focus's return.
  void anUnfocusedChartReadsNothing() {
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.chart->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.chart->hasFocus());
    QTest::keyClick(f.chart, Qt::Key_Home);
    QTest::keyClick(f.chart, Qt::Key_Right);
    QCOMPARE(f.readout->text(), QStringLiteral("前 2"));
    f.box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.box->hasFocus());
    f.Show(Points(QStringLiteral("後"), 5));
    QCOMPARE(f.readout->text(), QString());
    f.chart->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.chart->hasFocus());
    QCOMPARE(f.readout->text(), QStringLiteral("後 2"));
  }

  // Under the cursor, the new chart reads its own point there; once the
  // cursor has left, nothing.
  void aHoveredChartReadsThePointUnderTheCursor() {
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.box->setFocus(Qt::TabFocusReason);
    f.MoveTo(4);
    QCOMPARE(f.readout->text(), QStringLiteral("前 4"));
    f.Show(Points(QStringLiteral("後"), 5));
    QCOMPARE(f.readout->text(), QStringLiteral("後 4"));
    // A chart taken away takes its readout with it, and the next reads
    // the point still under the cursor.
    f.chart->Clear();
    QCOMPARE(f.readout->text(), QString());
    QCOMPARE(f.chart->toolTip(), QString());
    f.Show(Points(QStringLiteral("後"), 5));
    QCOMPARE(f.readout->text(), QStringLiteral("後 4"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.chart, &leave);
    QCOMPARE(f.readout->text(), QString());
    f.Show(Points(QStringLiteral("次"), 5));
    QCOMPARE(f.readout->text(), QString());
  }
};

}  // namespace tovek::planner

QTEST_MAIN(tovek::planner::ChartViewTest)
#include "chart_view_test.moc"
