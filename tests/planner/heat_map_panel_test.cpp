// SPDX-License-Identifier: MIT
// The panel 感度 as a user meets it: the grid for given entries against
// tovek-calc's own answers, other entries chosen by their labels, the cell
// under the pointer read out, the grid exported and the picture saved, at
// 1x and 2x.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <cstdint>
#include <memory>

#include "planner/heat_map_panel.h"
#include "planner/heat_map_range.h"
#include "planner/heat_map_view.h"
#include "planner_test_support.h"

namespace tovek::planner {
namespace {

using questions::Model;

// Each test drives a real HeatMapPanel, and most compare what it holds or shows with what CalcSays
// returns for the same words. Entries go in through SetEntries or a key press on a combo box, the
// grid is computed on a thread pool, and a test waits until the panel is no longer busy before it
// reads Grid(), Status() or View(). Reading earlier could meet the previous grid. Pointer moves
// and saved pictures need no such wait, since they act on the grid already held.
constexpr int kWaitMs = 20000;

// The pool outlives the panel, as the window's does.
struct Shown {
  // Declared before the panel, so it is destroyed after it and is still there for whatever the
  // panel does while it goes.
  QThreadPool pool;
  std::unique_ptr<HeatMapPanel> panel = std::make_unique<HeatMapPanel>(pool);
  Shown() {
    panel->resize(720, 600);
    panel->show();
  }
  // Waits for the running tasks first, so that no grid is still being computed when the panel is
  // destroyed.
  ~Shown() {
    pool.waitForDone();
    panel.reset();
  }
  // True means only that the panel came to rest within the time limit. Refused entries settle too,
  // so a caller must look at Status() or Grid() to learn which it was.
  bool Ask(Model model, const std::vector<std::string>& entries) {
    panel->SetEntries(model, entries);
    return Settle();
  }
  // qWaitFor keeps the event loop turning while it waits, so results posted from the pool's thread
  // can reach the panel. A plain blocking wait would hold them back.
  bool Settle() { return QTest::qWaitFor([this] { return !panel->Busy(); }, kWaitMs); }
};

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Sends the move straight to the view, without the real cursor. sendEvent returns once the event
// is handled, so Hovered() can be read on the next line.
void MoveTo(HeatMapView& view, QPointF at) {
  QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &move);
}

}  // namespace

// Every slot builds its own Shown, so no entries, counts or chosen axes carry over from one test
// to the next.
class HeatMapPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void cellsAreTovekCalcsAnswers() {
    Shown shown;
    const std::vector<std::string> entries{"60", "10", "10", "200"};
    QVERIFY(shown.Ask(Model::FixedAmount, entries));
    const HeatMapGrid& grid = shown.panel->Grid();
    QCOMPARE(grid.vertical_values.size(), kHeatMapSide);
    QCOMPARE(grid.horizontal_values.size(), kHeatMapSide);
    QCOMPARE(shown.panel->VerticalChoice().currentText(), QStringLiteral("勝率"));
    QCOMPARE(shown.panel->HorizontalChoice().currentText(), QStringLiteral("勝ち"));
    // Two opposite corners, the typed point, and two places off the diagonal. {5, 17} and {23, 0}
    // would give other answers if rows and columns were exchanged, which the three on the diagonal
    // could not show.
    const std::vector<HeatMapPlace> places{{0, 0}, {kHeatMapPoint, kHeatMapPoint}, {23, 23}, {5, 17}, {23, 0}};
    for (const HeatMapPlace& place : places) {
      const QString says = CalcSays({"fixed-amount", Text(grid.vertical_values[place.row]),
                                     Text(grid.horizontal_values[place.column]), "10", "200"});
      QCOMPARE(Text(grid.At(place.row, place.column).text), says);
    }
    QCOMPARE(Text(grid.At(kHeatMapPoint, kHeatMapPoint).text), CalcSays({"fixed-amount", "60", "10", "10", "200"}));
  }

  void choosingOtherEntriesAsksAgain() {
    Shown shown;
    QVERIFY(shown.Ask(Model::FixedRatio, {"40", "2", "5", "300", "50"}));
    QComboBox& horizontal = shown.panel->HorizontalChoice();
    QCOMPARE(horizontal.count(), 5);
    QCOMPARE(horizontal.itemText(3), QStringLiteral("資金"));
    horizontal.setFocus();
    // The horizontal axis starts on entry 1, so two steps down reach entry 3, passing entry 2 on
    // the way. Each step asks for a grid, and only the last is looked at.
    QTest::keyClick(&horizontal, Qt::Key_Down);
    QTest::keyClick(&horizontal, Qt::Key_Down);
    QVERIFY(shown.Settle());
    const HeatMapGrid& grid = shown.panel->Grid();
    QCOMPARE(grid.horizontal, std::size_t{3});
    // 300 typed gives steps of 20 with twelve values below it: 300 - 12 * 20 = 60 at the front,
    // and 60 + 23 * 20 = 520 at the back.
    QCOMPARE(grid.horizontal_values.front(), std::string("60"));
    QCOMPARE(grid.horizontal_values.back(), std::string("520"));
    QCOMPARE(Text(grid.At(0, 23).text),
             CalcSays({"fixed-ratio", Text(grid.vertical_values[0]), "2", "5", "520", "50"}));
    // The same entry on both axes swaps them.
    QComboBox& vertical = shown.panel->VerticalChoice();
    vertical.setFocus();
    // The vertical axis goes from entry 0 through 1 and 2 to 3, where it meets the horizontal one.
    QTest::keyClick(&vertical, Qt::Key_Down);
    QTest::keyClick(&vertical, Qt::Key_Down);
    QTest::keyClick(&vertical, Qt::Key_Down);
    QVERIFY(shown.Settle());
    QCOMPARE(shown.panel->Grid().vertical, std::size_t{3});
    // The last step onto 資金 gave the horizontal axis 賭け率, which the
    // vertical had just before.
    QCOMPARE(shown.panel->Grid().horizontal, std::size_t{2});
    QCOMPARE(horizontal.currentText(), QStringLiteral("賭け率"));
    // Row 0 is now the lowest capital, 60, and the columns carry the fifth word's neighbour, the
    // third entry, so the two values trade places in the words passed.
    QCOMPARE(Text(shown.panel->Grid().At(0, 0).text),
             CalcSays({"fixed-ratio", "40", "2", Text(shown.panel->Grid().horizontal_values[0]), "60", "50"}));
  }

  void hoveringACellShowsItsBracket() {
    Shown shown;
    QVERIFY(shown.Ask(Model::FixedAmount, {"55", "10", "10", "100"}));
    HeatMapView& view = shown.panel->View();
    // Row and column differ widely, so a view that mixed them up would name another cell. Column
    // 20 is 4 + 20 * 0.5 = 14.
    const HeatMapPlace place{3, 20};
    MoveTo(view, view.CellRect(place).center());
    QCOMPARE(view.Hovered(), std::optional<HeatMapPlace>(place));
    const HeatMapGrid& grid = shown.panel->Grid();
    const QString expected = QStringLiteral("勝率 ") + Text(grid.vertical_values[3]) + QStringLiteral("％、勝ち ") +
                             Text(grid.horizontal_values[20]) + QStringLiteral("万円：") +
                             CalcSays({"fixed-amount", Text(grid.vertical_values[3]),
                                       Text(grid.horizontal_values[20]), "10", "100"});
    QCOMPARE(view.accessibleDescription(), expected);
    QCOMPARE(shown.panel->Readout().text(), expected);
    QCOMPARE(QToolTip::text(), expected);
    // The arrows walk on from there.
    QTest::keyClick(&view, Qt::Key_Up);
    // Up raises the row number, from 3 to 4, towards the larger vertical values.
    QCOMPARE(view.Hovered(), std::optional<HeatMapPlace>(HeatMapPlace{4, 20}));
    QCOMPARE(view.accessibleDescription(), view.CellDescription({4, 20}));
    // Outside the cells nothing is read out.
    MoveTo(view, QPointF(1, 1));
    QCOMPARE(view.Hovered(), std::nullopt);
    QCOMPARE(shown.panel->Readout().text(), QString());
  }

  void aRefusedEntryKeepsTheLastMapGreyed() {
    Shown shown;
    QVERIFY(shown.Ask(Model::FixedAmount, {"60", "10", "10", "200"}));
    // A copy, since Grid() gives a reference to the grid the panel holds, and comparing that with
    // itself later would prove nothing.
    const std::string before = shown.panel->Grid().table;
    // A win rate must lie strictly between 0 and 100, so 100 itself is refused.
    QVERIFY(shown.Ask(Model::FixedAmount, {"100", "10", "10", "200"}));
    QCOMPARE(shown.panel->Status().text(), CalcSays({"fixed-amount", "100", "10", "10", "200"}));
    QCOMPARE(shown.panel->Grid().table, before);
    QVERIFY(!shown.panel->View().isEnabled());
    QVERIFY(shown.Ask(Model::History, {"trades.csv", "200"}));
    QVERIFY(!shown.panel->VerticalChoice().isEnabled());
    QCOMPARE(shown.panel->Status().text(), QStringLiteral("感度の表は定額と定率のページのものです"));
  }

  // Asked again and again while the pool is taken, the panel keeps one grid
  // waiting, each newer one in place of the last, and stops the one begun:
  // one grid is computed to its end, the latest, as tovek-calc's heatmap
  // writes it.
  void aSupersededGridIsStopped() {
    Shown shown;
    shown.pool.setMaxThreadCount(1);
    QSemaphore taken;
    // Takes the pool's only thread until the semaphore is released, so no grid can finish between
    // the calls below and the counts do not depend on timing.
    shown.pool.start([&taken] { taken.acquire(); });
    QSignalSpy answered(shown.panel.get(), &HeatMapPanel::Answered);
    const std::vector<std::string> capitals{"200", "210", "220", "230"};
    // The grid for 200 is begun and then stopped by 210, which waits. 220 and then 230 take the
    // waiting place without ever having begun, so one stop is counted, not three.
    for (const std::string& capital : capitals) shown.panel->SetEntries(Model::FixedAmount, {"60", "10", "10", capital});
    QVERIFY(shown.panel->Busy());
    taken.release();
    QVERIFY(shown.Settle());
    QCOMPARE(shown.panel->StoppedCount(), std::uint64_t{1});
    QCOMPARE(answered.count(), 1);
    const auto page = questions::PageEntries(Model::FixedAmount);
    // The two axes are passed as ranges, "48:71:1" for 60 and "4:15.5:0.5" for 10, and the other
    // entries as typed.
    const QString says = CalcSays({"heatmap", "fixed-amount", Text(*HeatMapRange(page[0], "60")),
                                   Text(*HeatMapRange(page[1], "10")), "10", "230"});
    QCOMPARE(Text(shown.panel->Grid().table).trimmed(), says);
    QVERIFY(shown.panel->View().isEnabled());
    QCOMPARE(shown.panel->Status().text(), QStringLiteral("色は各マスの破産確率の上限、黒い枠は入力した値です。"));
    // Another axis chosen while a grid is computed stops it too.
    shown.pool.start([&taken] { taken.acquire(); });
    shown.panel->SetEntries(Model::FixedAmount, {"60", "10", "10", "240"});
    QComboBox& horizontal = shown.panel->HorizontalChoice();
    horizontal.setFocus();
    QTest::keyClick(&horizontal, Qt::Key_Down);
    taken.release();
    QVERIFY(shown.Settle());
    // Both counts run on from the first round: one more grid stopped, one more answered.
    QCOMPARE(shown.panel->StoppedCount(), std::uint64_t{2});
    QCOMPARE(answered.count(), 2);
    QCOMPARE(Text(shown.panel->Grid().table).trimmed(),
             CalcSays({"heatmap", "fixed-amount", Text(*HeatMapRange(page[0], "60")), "10",
                       Text(*HeatMapRange(page[2], "10")), "240"}));
  }

  void exportsTheGridAndSavesThePicture() {
    Shown shown;
    QVERIFY(shown.Ask(Model::FixedAmount, {"60", "10", "10", "200"}));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString csv_path = dir.filePath(QStringLiteral("heat.csv"));
    QCOMPARE(shown.panel->ExportCsv(csv_path), std::nullopt);
    QFile csv(csv_path);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The file ends in a line break, which would leave an empty last piece. Skipping it leaves the
    // header and 24 rows, 25 lines.
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 25);
    QVERIFY2(lines[0].startsWith(QStringLiteral("WIN_RATE\\WIN_AMOUNT,4,4.5,")), qPrintable(lines[0]));
    // The 1 steps over the header line here, and over the row's own value in the fields below.
    // Splitting at commas works only while no field holds a comma, which the count of 25 checks.
    const QStringList point_row = lines[1 + kHeatMapPoint].split(QLatin1Char(','));
    QCOMPARE(point_row.size(), 25);
    QCOMPARE(point_row[0], QStringLiteral("60"));
    QCOMPARE(point_row[1 + kHeatMapPoint], CalcSays({"fixed-amount", "60", "10", "10", "200"}));
    // The directory "none" does not exist, so the file cannot be opened. A value returned is the
    // failure, and nullopt is success.
    QVERIFY(shown.panel->ExportCsv(dir.filePath(QStringLiteral("none/heat.csv"))).has_value());

    const QString png = dir.filePath(QStringLiteral("heat.png"));
    QCOMPARE(shown.panel->SavePicture(png), std::nullopt);
    const QImage image(png);
    // With no scale given, a PNG has two pixels for each unit of the view's width and height.
    QCOMPARE(image.size(), shown.panel->View().size() * 2);
    const QString svg = dir.filePath(QStringLiteral("heat.svg"));
    QCOMPARE(shown.panel->SavePicture(svg), std::nullopt);
    QFile svg_file(svg);
    QVERIFY(svg_file.open(QIODevice::ReadOnly));
    const QByteArray svg_text = svg_file.readAll();
    QVERIFY(svg_text.contains("<svg"));
    // Lettering may be kept as text or drawn as outlines, and either is accepted.
    QVERIFY2(svg_text.contains("<text") || svg_text.contains("<path"), svg_text.left(400).constData());
    QVERIFY(shown.panel->SavePicture(dir.filePath(QStringLiteral("heat.bmp"))).has_value());
  }

  // Pictures to look at, at 1x and 2x, the panel grabbed as on screen and
  // the map as saved.
  void screenshots() {
    Shown shown;
    QVERIFY(shown.Ask(Model::FixedAmount, {"60", "10", "10", "200"}));
    HeatMapView& view = shown.panel->View();
    MoveTo(view, view.CellRect({8, 15}).center());
    const QString out = QStringLiteral(TOVEK_SCREENSHOT_DIR);
    QVERIFY(QDir().mkpath(out));
    QCOMPARE(view.SavePicture(out + QStringLiteral("/heat-map-1x.png"), 1), std::nullopt);
    QCOMPARE(view.SavePicture(out + QStringLiteral("/heat-map-2x.png"), 2), std::nullopt);
    QCOMPARE(view.SavePicture(out + QStringLiteral("/heat-map-1.25x.png"), 1.25), std::nullopt);
    QVERIFY(shown.panel->grab().save(out + QStringLiteral("/heat-map-panel.png")));
    const QImage one(out + QStringLiteral("/heat-map-1x.png")), two(out + QStringLiteral("/heat-map-2x.png"));
    QCOMPARE(two.size(), one.size() * 2);
    // The user's point is outlined in black, whatever its colour.
    const QPoint corner = view.CellRect({kHeatMapPoint, kHeatMapPoint}).topLeft().toPoint() + QPoint(1, 1);
    QCOMPARE(one.pixelColor(corner), QColor(Qt::black));
    // At 2x a point covers two pixels each way, so (100, 50) becomes (200, 100) and the added
    // pixel takes the inner one, (201, 101).
    QCOMPARE(two.pixelColor(corner * 2 + QPoint(1, 1)), QColor(Qt::black));
    // Refused cells, hatched: a threshold above the capital.
    HeatMapView refused;
    // This view has no panel and is never shown, so it needs a size of its own before its cells
    // have places.
    refused.resize(720, 520);
    refused.SetGrid(ComputeHeatMap(Model::FixedRatio, std::vector<std::string>{"40", "2", "5", "300", "50"}, 4, 3));
    QCOMPARE(refused.SavePicture(out + QStringLiteral("/heat-map-refused-1x.png"), 1), std::nullopt);
    const QImage hatched(out + QStringLiteral("/heat-map-refused-1x.png"));
    // The highest threshold against the lowest capital, a refused cell. Two pixels are cut from
    // each side to keep the cell's edges out of the sample. The picture is at 1x, so the view's
    // coordinates are its pixels.
    const QRect cell = refused.CellRect({kHeatMapSide - 1, 0}).toAlignedRect().adjusted(2, 2, -2, -2);
    QSet<QRgb> greys;
    // One line across the middle of the cell crosses both the hatching and the ground between.
    // Comparing the whole set also rules out any blended shade.
    for (int x = cell.left(); x <= cell.right(); ++x) greys.insert(hatched.pixel(x, cell.center().y()));
    QCOMPARE(greys, (QSet<QRgb>{qRgb(0xd9, 0xd9, 0xd9), qRgb(0x7f, 0x7f, 0x7f)}));
  }
};

}  // namespace tovek::planner

// Supplies main with a QApplication, which the widgets need, and runs the private slots in turn.
QTEST_MAIN(tovek::planner::HeatMapPanelTest)
#include "heat_map_panel_test.moc"
