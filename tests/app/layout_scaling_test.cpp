// SPDX-License-Identifier: MIT
// The layout scaled to a window font that measures other than 12.
#include <QFontInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/controls.h"
#include "app/designed_scaling.h"
#include "app/layout_scaling.h"
#include "app/main.h"
#include "app/result_image.h"
#include "app/window_font.h"
#include "gui_test_main.h"
#include "show_window.h"

namespace tovek::app {

class LayoutScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void edgesRoundHalvesAwayFromZero_data() {
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("measured");
    QTest::addColumn<int>("scaled");
    QTest::newRow("exact") << 24 << 15 << 30;
    QTest::newRow("half up") << 2 << 15 << 3;       // 2.5
    QTest::newRow("below half") << 1 << 15 << 1;    // 1.25
    QTest::newRow("above half") << 3 << 15 << 4;    // 3.75
    QTest::newRow("negative half") << -2 << 15 << -3;
    QTest::newRow("shrink") << 54 << 10 << 45;
    QTest::newRow("unscaled") << 293 << 12 << 293;
  }
  void edgesRoundHalvesAwayFromZero() {
    QFETCH(int, edge);
    QFETCH(int, measured);
    QFETCH(int, scaled);
    QCOMPARE(ScaleEdge(edge, measured, 12), scaled);
  }

  void sizesFollowTheScaledEdges() {
    // Left 54 → 67.5 → 68, right 129 → 161.25 → 161: width 93, not 75 × 1.25.
    QCOMPARE(ScaleRect(QRect(54, 8, 75, 25), 15, 12), QRect(68, 10, 93, 31));
  }

  void resolutionSetsTheFontSizes() {
    QCOMPARE(WindowFont(96).pixelSize(), 12);
    QCOMPARE(WindowFont(120).pixelSize(), 15);  // −12 × 120 / 96
    QCOMPARE(CanvasFont(96, 11).pixelSize(), 15);
    QCOMPARE(CanvasFont(120, 11).pixelSize(), 18);  // 18.33
  }

  // A 15-pixel window font, as at 120 dpi: IPA P Gothic measures 16 there,
  // so every control grows by 16/12 while the window keeps its size.
  void formScalesToAnotherHeight() {
    const QFont font = WindowFont(120);
    const int measured = TextHeight(font);
    QCOMPARE(measured, 16);
    TForm1 form(&font);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.MeasuredTextHeight(), measured);
    QCOMPARE(form.PageControl1->geometry(), ScaleRect(QRect(16, 8, 289, 393), 16, 12));
    QCOMPARE(form.PageControl1->geometry(), QRect(21, 11, 386, 524));
    QCOMPARE(form.Button1->geometry(), QRect(72, 11, 100, 33));
    QCOMPARE(form.Image2->geometry(), QRect(11, 21, 353, 66));
    // Edit boxes keep the height their font gives them; labels their extent.
    QCOMPARE(form.Edit1->geometry(), QRect(75, 75, 65, measured + 8));
    QCOMPARE(form.Label8->geometry().topLeft(), QPoint(27, 139));
    QCOMPARE(form.Label8->height(), measured);
    QCOMPARE(form.Label8->width(), QFontMetrics(font).horizontalAdvance(QString::fromUtf8("利益/損失")));
    // The window is not scaled: scroll bars bring the rest into view.
    QCOMPARE(form.frameGeometry().size(), QSize(331, 453));
    auto* scroller = form.findChild<QScrollArea*>();
    QVERIFY(scroller->horizontalScrollBar()->isVisible());
    QVERIFY(scroller->verticalScrollBar()->isVisible());
  }

  // Auto-scroll: a control that takes the focus is scrolled into view.
  void focusedControlIsScrolledIntoView() {
    const QFont font = WindowFont(192);
    TForm1 form(&font);
    QVERIFY(ShowActive(form));
    auto* scroller = form.findChild<QScrollArea*>();
    form.PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Edit10);
    const QRect shown = scroller->viewport()->rect();
    const QRect edit(form.Edit10->mapTo(scroller->viewport(), QPoint(0, 0)), form.Edit10->size());
    QVERIFY2(shown.contains(edit), "the focused edit box lies outside the client area");
  }

  // Glyphs come from the Japanese face alone when one is installed; any
  // other face keeps Qt's fallbacks, so the Japanese texts still show.
  void fallbacksOnlyWithoutAJapaneseFace() {
    const auto merges = [](const QFont& font) { return !(font.styleStrategy() & QFont::NoFontMerging); };
    QVERIFY(!merges(WindowFont(96)));
    QVERIFY(!merges(JapaneseFace(QStringLiteral("IPAPGothic"), 12)));
    QVERIFY(merges(JapaneseFace(QStringLiteral("DejaVu Sans"), 12)));
    QVERIFY(merges(JapaneseFace(QStringLiteral("No Such Face At All"), 12)));
  }

  // Qt's device-pixel scaling goes off for the designed rule, unless the
  // user chose one of Qt's scalings; the variables are read before Qt runs.
  void qtScalingOffUnlessTheUserChoseOne_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("enable_after");
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray("0");
    QTest::newRow("scaling asked on") << QByteArray("QT_ENABLE_HIGHDPI_SCALING") << QByteArray("1")
                                      << QByteArray("1");
    QTest::newRow("scale factor") << QByteArray("QT_SCALE_FACTOR") << QByteArray("2") << QByteArray();
    QTest::newRow("screen factors") << QByteArray("QT_SCREEN_SCALE_FACTORS") << QByteArray("1.5")
                                    << QByteArray();
    QTest::newRow("font dpi") << QByteArray("QT_FONT_DPI") << QByteArray("144") << QByteArray();
  }
  void qtScalingOffUnlessTheUserChoseOne() {
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, enable_after);
    // This suite runs with Qt's scaling pinned off; take those out for the row.
    const char* const pinned[] = {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR"};
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved;
    for (const char* name : pinned) {
      saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                               : std::nullopt);
      qunsetenv(name);
    }
    if (!variable.isEmpty()) qputenv(variable.constData(), value);
    KeepDesignedScaling();
    const bool set = qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING");
    const QByteArray enable = qgetenv("QT_ENABLE_HIGHDPI_SCALING");
    if (!variable.isEmpty()) qunsetenv(variable.constData());
    for (const auto& [name, old_value] : saved) {
      if (old_value) {
        qputenv(name, *old_value);
      } else {
        qunsetenv(name);
      }
    }
    QCOMPARE(set, !enable_after.isEmpty());
    QCOMPARE(enable, enable_after);
  }

  void unscaledAtTheDesignedHeight() {
    const QFont font = WindowFont(96);
    QCOMPARE(TextHeight(font), 12);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));
  }
};

}  // namespace tovek::app

TOVEK_GUI_TEST_MAIN(tovek::app::LayoutScalingTest)
#include "layout_scaling_test.moc"
