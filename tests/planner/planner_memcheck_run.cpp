// SPDX-License-Identifier: MIT
// A short session of the window, for valgrind's memcheck to watch: entries
// typed key by key on each model, some overtaking answers still computed,
// every panel settled, the heat map and a history shown, the window closed
// and gone. planner_memcheck.sh runs it under valgrind; on its own it is a
// plain QTest.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "planner/entry_form.h"
#include "planner/planner_window.h"
#include "planner_test_support.h"

namespace tovek::planner {
namespace {

using questions::Model;

// Under valgrind the window's answers take many times their usual time.
constexpr int kWaitMs = 240'000;

bool Settle(const PlannerWindow& window) { return Settles(window, kWaitMs); }

}  // namespace

class PlannerMemcheckRun : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(config_.isValid());
    KeepSettingsIn(config_, QStringLiteral("tovek-planner-memcheck"));
  }

  void typeSettleAndClose() {
    const QString trades = config_.filePath(QStringLiteral("trades.txt"));
    QFile file(trades);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("10\n-5\n3\n-2\n7\n-4\n");
    file.close();

    auto window = std::make_unique<PlannerWindow>();
    window->RestoreSettings();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Keys faster than the pause, then a refused entry and a right one,
    // each overtaking the answers of the one before.
    EntryForm& amount = window->Form(Model::FixedAmount);
    Retype(amount.Box(3), QStringLiteral("150"));
    Retype(amount.Box(0), QStringLiteral("0"));
    QVERIFY(Settle(*window));
    Retype(amount.Box(0), QStringLiteral("55.5"));
    QVERIFY(Settle(*window));
    QCOMPARE(window->CurrentModel(), Model::FixedAmount);
    QVERIFY(window->PageRuinLabel().isEnabled());

    // The heat map on the other page, its axes as they open.
    ChooseModel(*window, Model::FixedRatio);
    QTabWidget& tabs = window->AnswerTabs();
    for (int i = 0; i < tabs.count(); ++i) {
      if (tabs.tabText(i) == QStringLiteral("感度")) tabs.setCurrentIndex(i);
    }
    Retype(window->Form(Model::FixedRatio).Box(2), QStringLiteral("12"));
    QVERIFY(Settle(*window));
    QVERIFY(window->PageRuinLabel().isEnabled());

    window->Open(Model::History, std::vector<std::string>{trades.toStdString(), "100"});
    QVERIFY(Settle(*window));
    QVERIFY(window->PageRuinLabel().isEnabled());

    // Closed while an answer is computed: it is stopped, and the window
    // waits for its pool before it goes.
    ChooseModel(*window, Model::FixedAmount);
    Retype(amount.Box(3), QStringLiteral("160"));
    QVERIFY(window->close());
    window.reset();
    QVERIFY(QSettings().contains(QStringLiteral("model")));
  }

 private:
  QTemporaryDir config_;
};

}  // namespace tovek::planner

QTEST_MAIN(tovek::planner::PlannerMemcheckRun)
#include "planner_memcheck_run.moc"
