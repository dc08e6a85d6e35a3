// SPDX-License-Identifier: MIT
// The 取引の記録 panel as a user drives it: a file opened or dropped, the
// lists read from it, a column, a unit or --where chosen, and each answer
// read back and compared with tovek-calc's for the same words; a file that
// cannot be read says why beside the file input.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QUrl>
#include <array>
#include <memory>

#include "planner/entry_form.h"
#include "planner/fan_chart_view.h"
#include "planner/history_files.h"
#include "planner/history_panel.h"
#include "planner/planner_window.h"
#include "questions/description.h"
#include "planner_test_support.h"

// Qt 6.8's QTRY_ macros convert the timeout to int in their own expansion,
// which GCC 14 reports at each use: Qt's conversion, silenced for these
// tests' waits alone.
#pragma GCC diagnostic ignored "-Wconversion"

namespace tovek::planner {
namespace {

constexpr int kWaitMs = 30000;

QString Data(const char* name) { return QStringLiteral(TOVEK_CLI_DATA "/") + QString::fromUtf8(name); }

QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

void Choose(QComboBox& box, const QString& text) {
  const int at = box.findText(text);
  QVERIFY2(at >= 0, qPrintable(text));
  box.setCurrentIndex(at);
}

// A panel on its own, with the 取引の記録 form it reads its file and
// capital from, as the window gives it.
struct Fixture {
  QThreadPool pool;
  HistoryFiles files;
  EntryForm form{questions::Model::History};
  std::unique_ptr<HistoryPanel> panel;

  Fixture() {
    const std::vector<std::string> texts{"", "10"};
    form.SetTexts(texts);
    panel = std::make_unique<HistoryPanel>(form, PanelContext{pool, files, PlannerWindow::kPauseMs});
    panel->resize(900, 1300);
  }
  ~Fixture() { panel.reset(); }

  bool Settle() {
    return Settles(*panel, kWaitMs);
  }

  // tovek-calc's words for `lead`, the history, and `after`, with the
  // options the panel reads with.
  QStringList Words(const QStringList& lead, const QStringList& after = {}) const {
    const HistoryReading reading = panel->Reading();
    return lead + QStringList{QStringLiteral("history"), QString::fromStdString(reading.path),
                              QString::fromStdString(reading.capital)} +
           after + Strings(OptionWords(reading));
  }
};

}  // namespace

class HistoryPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void listsAreReadFromTheOpenedFile() {
    Fixture f;
    f.panel->OpenFile(Data("trades_cp932.csv"));
    QVERIFY(f.Settle());
    QCOMPARE(f.form.Box(0)->text(), Data("trades_cp932.csv"));
    QCOMPARE(Items(f.panel->Columns()),
             (QStringList{"（選んでください）", "約定日", "銘柄", "損益（円）", "備考"}));
    QCOMPARE(f.panel->Columns().currentText(), QStringLiteral("損益（円）"));
    QCOMPARE(Items(f.panel->Units()), (QStringList{"記録のとおり", "円", "千円", "万円", "百万円", "億円"}));
    QCOMPARE(Items(f.panel->Encodings()), (QStringList{"自動", "utf-8", "cp932"}));
    QCOMPARE(Items(f.panel->WhereColumns()), (QStringList{"（なし）", "約定日", "銘柄", "損益（円）", "備考"}));
    Choose(f.panel->WhereColumns(), QStringLiteral("銘柄"));
    QCOMPARE(Items(f.panel->WhereValues()).mid(0, 3), (QStringList{"7203", "6758", "9984"}));
    QVERIFY(f.panel->FileReason().text().isEmpty());
    QVERIFY(f.Settle());
    QCOMPARE(f.panel->Bracket().text(), CalcSays(f.Words({})));
  }

  // Each choice is a reading of its own: the answer follows it, and says
  // what tovek-calc says of the same options.
  void choosingReAsks() {
    Fixture f;
    f.panel->OpenFile(Data("trades_entry_exit.tsv"));
    QVERIFY(f.Settle());
    QCOMPARE(f.panel->Columns().currentText(), QStringLiteral("損益"));
    const QString refused = f.panel->Bracket().text();
    QVERIFY2(refused.contains(QStringLiteral("is not a number")), qPrintable(refused));
    QCOMPARE(refused, CalcSays(f.Words({})));

    Choose(f.panel->WhereColumns(), QStringLiteral("区分"));
    QCOMPARE(Items(f.panel->WhereValues()), (QStringList{"新規", "返済"}));
    Choose(f.panel->WhereValues(), QStringLiteral("返済"));
    QVERIFY(f.Settle());
    QCOMPARE(f.panel->Reading().where, std::optional<std::string>("区分=返済"));
    const QString filtered = f.panel->Bracket().text();
    QVERIFY2(filtered.startsWith(QStringLiteral("取引12件、")), qPrintable(filtered));
    QCOMPARE(filtered, CalcSays(f.Words({})));

    Choose(f.panel->WhereColumns(), QStringLiteral("（なし）"));
    f.panel->SkipBad().setChecked(true);
    Choose(f.panel->Units(), QStringLiteral("円"));
    QVERIFY(f.Settle());
    const QString skipped = f.panel->Bracket().text();
    // How many lines were skipped, and why, in the answer's own words.
    QVERIFY2(skipped.contains(QStringLiteral("数でない12行を読み飛ばし")), qPrintable(skipped));
    QCOMPARE(skipped, CalcSays(f.Words({})));

    Choose(f.panel->Columns(), QStringLiteral("数量"));
    QVERIFY(f.Settle());
    QVERIFY(f.panel->Bracket().text() != skipped);
    QCOMPARE(f.panel->Bracket().text(), CalcSays(f.Words({})));
  }

  // A total line is refused, and skipped and counted apart, in tovek-calc's
  // own words: the panel shows what the reading says.
  void aTotalLineIsShownAsTovekCalcSaysIt() {
    Fixture f;
    f.panel->OpenFile(Data("trades_total_line.csv"));
    QVERIFY(f.Settle());
    QCOMPARE(f.panel->Columns().currentText(), QStringLiteral("損益（円）"));
    const QString refused = f.panel->Bracket().text();
    QVERIFY2(refused.contains(QStringLiteral("line 14, column 損益（円）: '24,500' is on a total line")),
             qPrintable(refused));
    QCOMPARE(refused, CalcSays(f.Words({})));
    // The tick that skips it says it does, to the eye and to a screen reader.
    QCOMPARE(f.panel->SkipBad().text(), QStringLiteral("数でない行と合計行を読み飛ばす"));
    QAccessibleInterface* tick = QAccessible::queryAccessibleInterface(&f.panel->SkipBad());
    QVERIFY(tick);
    QCOMPARE(tick->text(QAccessible::Name), f.panel->SkipBad().text());
    f.panel->SkipBad().setChecked(true);
    Choose(f.panel->Units(), QStringLiteral("円"));
    QVERIFY(f.Settle());
    const QString skipped = f.panel->Bracket().text();
    QVERIFY2(skipped.startsWith(QStringLiteral("取引12件（合計行1行を読み飛ばし、最初は14行目）")), qPrintable(skipped));
    QCOMPARE(skipped, CalcSays(f.Words({})));
  }

  void answersAreTovekCalcs() {
    Fixture f;
    f.panel->OpenFile(Data("trades_cp932.csv"));
    QVERIFY(f.Settle());
    Choose(f.panel->Units(), QStringLiteral("円"));
    for (QLineEdit* box : {&f.panel->Horizon(), &f.panel->Drawdown(), &f.panel->Target()}) box->clear();
    QTest::keyClicks(&f.panel->Horizon(), QStringLiteral("500"));
    QTest::keyClicks(&f.panel->Drawdown(), QStringLiteral("3"));
    QTest::keyClicks(&f.panel->Target(), QStringLiteral("5"));
    QVERIFY(f.Settle());
    const struct {
      QLabel* label;
      QStringList lead;
      QStringList after;
    } cases[] = {
        {&f.panel->Bracket(), {}, {}},
        {&f.panel->Within(), {"within", "500"}, {}},
        {&f.panel->DrawdownAnswer(), {"drawdown", "3", "500"}, {}},
        {&f.panel->Doubt(), {"doubt"}, {"5"}},
        {&f.panel->Fan(), {"fan", "500"}, {}},
    };
    const auto fan_saves = [&f] { return std::array{&f.panel->FanCsvButton(), &f.panel->FanPictureButton()}; };
    for (QPushButton* save : fan_saves()) QVERIFY(save->isEnabled());
    for (const auto& c : cases) {
      QVERIFY(c.label->isEnabled());
      QVERIFY(!c.label->accessibleDescription().isEmpty());
      QVERIFY2(c.label->text().startsWith(QStringLiteral("取引12件")), qPrintable(c.label->text()));
      QCOMPARE(c.label->text(), CalcSays(f.Words(c.lead, c.after)));
    }
    // A refused entry says so beside itself; the answers that read it keep
    // their last value, greyed, and the others are answered.
    const QString within = f.panel->Within().text();
    QTest::keyClick(&f.panel->Horizon(), Qt::Key_Backspace);
    QTest::keyClick(&f.panel->Horizon(), Qt::Key_Backspace);
    QTest::keyClick(&f.panel->Horizon(), Qt::Key_Backspace);
    QTest::keyClicks(&f.panel->Horizon(), QStringLiteral("0"));
    QVERIFY(f.Settle());
    QCOMPARE(f.panel->Refusal(0).text(), CalcSays(f.Words({"within", "0"})));
    QCOMPARE(f.panel->Refusal(0).text(), QStringLiteral("賭けの回数が不正です"));
    QCOMPARE(f.panel->Within().text(), within);
    QVERIFY(!f.panel->Within().isEnabled());
    QVERIFY(!f.panel->Fan().isEnabled());
    // The stale fan's table and picture are not saved as the answer's.
    for (QPushButton* save : fan_saves()) QVERIFY(!save->isEnabled());
    QVERIFY(f.panel->Doubt().isEnabled());
    QVERIFY(f.panel->Refusal(2).text().isEmpty());
    QTest::keyClick(&f.panel->Horizon(), Qt::Key_Backspace);
    QTest::keyClicks(&f.panel->Horizon(), QStringLiteral("500"));
    QVERIFY(f.Settle());
    QVERIFY(f.panel->Refusal(0).text().isEmpty());
    QCOMPARE(f.panel->Within().text(), within);
    QVERIFY(f.panel->Within().isEnabled());
    for (QPushButton* save : fan_saves()) QVERIFY(save->isEnabled());
    const auto& chart = f.panel->FanChart().Chart();
    QVERIFY(chart.has_value());
    QCOMPARE(chart->points.size(), std::size_t{51});
    QCOMPARE(chart->points.back().bets, 500.0);
    QVERIFY(QString::fromStdString(chart->title).contains(QStringLiteral("trades_cp932.csv　12件　資金 10万円")));
  }

  // An answer still computing after a while shows the progress and 停止,
  // which stops every answer asked: they keep their values, greyed. The
  // pool, of one thread, is held by the test, as a drawdown over a long
  // horizon keeps it.
  void aLongAnswerShowsProgressAndStops() {
    Fixture f;
    f.panel->show();
    f.panel->OpenFile(Data("trades_cp932.csv"));
    QVERIFY(f.Settle());
    QVERIFY(f.panel->Progress().isHidden());
    const QString within = f.panel->Within().text();
    f.pool.setMaxThreadCount(1);
    QSemaphore gate;
    f.pool.start([&gate] { gate.acquire(); });
    Retype(&f.panel->Horizon(), QStringLiteral("900"));
    QTRY_VERIFY_WITH_TIMEOUT(f.panel->Progress().isVisible(), kWaitMs);
    auto* stop = f.panel->Progress().findChild<QPushButton*>(QStringLiteral("stop"));
    QVERIFY(stop != nullptr && stop->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(f.panel->Progress().isHidden());
    gate.release();
    QVERIFY(f.Settle());
    QCOMPARE(f.panel->Within().text(), within);
    for (QLabel* answer : {&f.panel->Bracket(), &f.panel->Within(), &f.panel->Fan()}) QVERIFY(!answer->isEnabled());
    QVERIFY(f.panel->Progress().isHidden());
    // Asked again, it answers, and the progress stays hidden once it has.
    Retype(&f.panel->Horizon(), QStringLiteral("800"));
    QVERIFY(f.Settle());
    QCOMPARE(f.panel->Within().text(), CalcSays(f.Words({"within", "800"})));
    QVERIFY(f.panel->Within().isEnabled());
    QVERIFY(f.panel->Progress().isHidden());
  }

  // A path typed into the form's entry is read once typing pauses.
  void typedFileIsRead() {
    Fixture f;
    f.form.Box(0)->setFocus();
    QTest::keyClicks(f.form.Box(0), Data("trades_japanese_forms.csv"));
    QVERIFY(f.Settle());
    QCOMPARE(Items(f.panel->Columns()), (QStringList{"（選んでください）", "約定日", "損益（円）"}));
    QCOMPARE(f.panel->Columns().currentText(), QStringLiteral("損益（円）"));
    QCOMPARE(f.panel->Bracket().text(), CalcSays(f.Words({})));
    // A list has no column to choose.
    f.form.Box(0)->clear();
    QTest::keyClicks(f.form.Box(0), Data("trades_clean.txt"));
    QVERIFY(f.Settle());
    QCOMPARE(Items(f.panel->Columns()), QStringList{"（一列の記録）"});
    QVERIFY(!f.panel->Columns().isEnabled());
    QCOMPARE(f.panel->Bracket().text(), CalcSays(f.Words({})));
  }

  void droppedFileIsOpened() {
    Fixture f;
    f.panel->show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Data("trades_account_lines.csv"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.panel.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.panel.get(), &drop);
    QVERIFY(drop.isAccepted());
    QVERIFY(f.Settle());
    QCOMPARE(f.form.Box(0)->text(), Data("trades_account_lines.csv"));
    QCOMPARE(Items(f.panel->Columns()), (QStringList{"（選んでください）", "約定日", "銘柄", "損益", "備考"}));
    QCOMPARE(f.panel->Bracket().text(), CalcSays(f.Words({})));
    // What is no file here is not taken.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.invalid/trades.csv"))});
    QDropEvent refused(QPointF(10, 10), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QApplication::sendEvent(f.panel.get(), &refused);
    QVERIFY(!refused.isAccepted());
    QCOMPARE(f.form.Box(0)->text(), Data("trades_account_lines.csv"));
  }

  void unreadableFileSaysWhyBesideTheFile() {
    Fixture f;
    const QString missing = QDir::temp().filePath(QStringLiteral("tovek-no-such-history.csv"));
    f.panel->OpenFile(missing);
    QVERIFY(f.Settle());
    QCOMPARE(f.panel->FileReason().text(),
             QStringLiteral("cannot read '%1': No such file or directory").arg(missing));
    QCOMPARE(f.panel->FileReason().text(), CalcSays(f.Words({})));
    QVERIFY(!f.panel->Columns().isEnabled());
    // The wrong encoding is a reason too, and the right one clears it.
    f.panel->OpenFile(Data("trades_cp932.csv"));
    QVERIFY(f.Settle());
    QVERIFY(f.panel->FileReason().text().isEmpty());
    Choose(f.panel->Encodings(), QStringLiteral("utf-8"));
    QVERIFY(f.Settle());
    QVERIFY2(f.panel->FileReason().text().contains(QStringLiteral("is not UTF-8")),
             qPrintable(f.panel->FileReason().text()));
    Choose(f.panel->Encodings(), QStringLiteral("cp932"));
    QVERIFY(f.Settle());
    QVERIFY(f.panel->FileReason().text().isEmpty());
    QCOMPARE(f.panel->Columns().count(), 5);
  }

  // The panel at 1× and 2×, for the eye: the fan is painted by --plot's
  // code, so at 2× its lines are drawn at the doubled resolution.
  void screenshots() {
    Fixture f;
    f.panel->OpenFile(Data("trades_cp932.csv"));
    QVERIFY(f.Settle());
    Choose(f.panel->Units(), QStringLiteral("円"));
    QVERIFY(f.Settle());
    f.panel->show();
    const QString dir = QStringLiteral(TOVEK_SCREENSHOT_DIR);
    QVERIFY(QDir().mkpath(dir));
    for (const int scale : {1, 2}) {
      QImage image(f.panel->size() * scale, QImage::Format_ARGB32);
      image.setDevicePixelRatio(scale);
      image.fill(Qt::white);
      f.panel->render(&image);
      const QString path = dir + QStringLiteral("/history_panel_%1x.png").arg(scale);
      QVERIFY(image.save(path));
      // The chart's median line is drawn: not all of its area is white.
      const QRect chart(f.panel->FanChart().mapTo(f.panel.get(), QPoint(0, 0)) * scale,
                        f.panel->FanChart().size() * scale);
      const QImage drawn = image.copy(chart);
      int coloured = 0;
      for (int y = 0; y < drawn.height(); y += 2) {
        for (int x = 0; x < drawn.width(); x += 2) coloured += drawn.pixelColor(x, y) != Qt::white ? 1 : 0;
      }
      QVERIFY2(coloured > drawn.width() * drawn.height() / 40, qPrintable(path));
    }
  }
};

}  // namespace tovek::planner

QTEST_MAIN(tovek::planner::HistoryPanelTest)
#include "history_panel_test.moc"
