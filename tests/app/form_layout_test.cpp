// SPDX-License-Identifier: MIT
// The window as designed: places, sizes, texts, fonts and tab orders.
#include <QFontInfo>
#include <QWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/controls.h"
#include "app/layout_scaling.h"
#include "app/main.h"
#include "app/result_image.h"
#include "app/window_font.h"
#include "gui_test_main.h"
#include "show_window.h"

namespace tovek::app {

// Checks a live form against fixed expectations: geometry, texts, focus order, page switching and
// the white result strips. init() builds and activates a new form before each test function and
// each data row, and cleanup() destroys it, so a test may change page or focus freely. The slots
// ending in _data supply rows that the slot of the same name fetches by column name. The pixel
// values hold for an unscaled layout, and the keyboard tests rely on the form being active so that
// a focus widget exists.
class FormLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // A failed check here makes QtTest skip the test body, so no test runs on a form that could not
  // be activated.
  void init() {
    form_ = std::make_unique<TForm1>();
    QVERIFY(ShowActive(*form_));
  }
  void cleanup() { form_.reset(); }

  // QFontInfo reports the font that was really matched, not the one requested, so a missing face
  // fails here by name.
  void windowFontIsTheSubstituteFaceAtTwelvePixels() {
    const QFontInfo info(form_->font());
    QCOMPARE(info.family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(info.pixelSize(), 12);
    QCOMPARE(form_->MeasuredTextHeight(), 12);  // nothing is scaled at 96 dpi
    QCOMPARE(QFontInfo(form_->Label1->font()).family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(QFontInfo(form_->PageControl1->tabBar()->font()).pixelSize(), 12);
  }

  void window() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Kelvaro"));
    // The outer size includes the frame the platform reports; the client
    // area takes the rest.
    QCOMPARE(form_->frameGeometry(), QRect(293, 147, 331, 453));
    // The margins are read from the native window, which exists once init() has shown the form.
    // With margins of 4 left, right and bottom and 23 on top, the client area would have to be
    // (297, 170, 323, 426).
    const QMargins frame = form_->windowHandle()->frameMargins();
    QCOMPARE(form_->geometry(), QRect(293, 147, 331, 453).marginsRemoved(frame));
    QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(!(form_->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(form_->PageControl1->currentWidget(), form_->TabSheet1);
    QCOMPARE(form_->PageControl1->tabText(0), QString::fromUtf8("定額"));
    QCOMPARE(form_->PageControl1->tabText(1), QString::fromUtf8("定率"));
    QCOMPARE(form_->PageControl1->tabPosition(), QTabWidget::North);
  }

  // Positions are relative to each control's own parent, so Edit1 at (56, 56) is measured inside
  // its panel, not inside the window.
  void controlGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    // Rows without a text get an empty one, which controlGeometry() compares only for labels, edit
    // boxes and buttons.
    const auto row = [](const char* name, QRect r, const char* text = "") {
      QTest::newRow(name) << QString::fromLatin1(name) << r << QString::fromUtf8(text);
    };
    row("PageControl1", {16, 8, 289, 393});
    row("Image1", {8, 16, 265, 49});
    row("Panel1", {48, 93, 185, 249});
    row("Button1", {54, 8, 75, 25}, "計算");
    row("Label1", {24, 64, 24, 12}, "勝率");
    row("Edit1", {56, 56, 49, 20}, "60");
    row("Label3", {112, 64, 12, 12}, "％");
    row("Label2", {24, 104, 22, 12}, "勝ち");
    row("Edit2", {56, 96, 49, 20}, "10");
    row("Label6", {112, 104, 60, 12}, "万円の利益");
    row("Label15", {24, 136, 23, 12}, "負け");
    row("Edit10", {56, 128, 49, 20}, "10");
    row("Label16", {112, 136, 60, 12}, "万円の損失");
    row("Label4", {24, 192, 24, 12}, "資金");
    row("Edit3", {56, 184, 49, 20}, "200");
    row("Label5", {112, 192, 24, 12}, "万円");
    row("Image2", {8, 16, 265, 49});
    row("Panel2", {48, 93, 185, 249});
    row("Button2", {54, 8, 75, 25}, "計算");
    row("Label7", {48, 64, 24, 12}, "勝率");
    row("Edit4", {80, 56, 49, 20}, "40");
    row("Label9", {136, 64, 12, 12}, "％");
    row("Label8", {20, 104, 54, 12}, "利益/損失");
    row("Edit5", {80, 96, 49, 20}, "2");
    row("Label13", {38, 136, 35, 12}, "賭け率");
    row("Edit7", {80, 128, 49, 20}, "5");
    row("Label17", {136, 136, 12, 12}, "％");
    row("Label10", {48, 176, 24, 12}, "資金");
    row("Edit6", {80, 168, 49, 20}, "300");
    row("Label11", {136, 176, 24, 12}, "万円");
    row("Label14", {24, 208, 48, 12}, "破産基準");
    row("Edit8", {80, 200, 49, 20}, "50");
    row("Label12", {136, 208, 24, 12}, "万円");
  }

  void controlGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    // The search goes through the whole widget tree by object name, so a control must carry its
    // member's name to be found.
    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
    if (auto* label = dynamic_cast<TLabel*>(control)) QCOMPARE(label->text(), text);
    if (auto* edit = dynamic_cast<TEdit*>(control)) QCOMPARE(edit->text(), text);
    if (auto* button = dynamic_cast<TButton*>(control)) QCOMPARE(button->text(), text);
  }

  // controlGeometry() cannot notice a control on the wrong page, because it searches the whole
  // tree and compares parent-relative positions. The parents are therefore checked here.
  void controlsSitOnTheirPages() {
    QCOMPARE(form_->Image1->parentWidget(), form_->TabSheet1);
    QCOMPARE(form_->Panel1->parentWidget(), form_->TabSheet1);
    QCOMPARE(form_->Edit10->parentWidget(), form_->Panel1);
    QCOMPARE(form_->Image2->parentWidget(), form_->TabSheet3);
    QCOMPARE(form_->Edit8->parentWidget(), form_->Panel2);
    // The page places its controls from the top-left of the display area.
    const QPoint page_origin = form_->TabSheet1->mapTo(form_->PageControl1, QPoint(0, 0));
    QVERIFY(page_origin.y() >= form_->PageControl1->tabBar()->height());
  }

  void panelsHaveARaisedOnePixelBevel() {
    for (QFrame* panel : {form_->Panel1, form_->Panel2}) {
      QCOMPARE(panel->frameShape(), QFrame::Panel);
      QCOMPARE(panel->frameShadow(), QFrame::Raised);
      QCOMPARE(panel->lineWidth(), 1);
      // Qt derives the frame width from the shape and line widths, so this confirms the space the
      // bevel really takes.
      QCOMPARE(panel->frameWidth(), 1);
    }
  }

  void focusStartsOnTheTabStrip() {
    QCOMPARE(QApplication::focusWidget(), form_->PageControl1->tabBar());
  }

  // "tabs" is no object name but stands for the tab bar, where the round starts and ends. Edit10
  // comes after Edit3 although it sits higher on the panel, so the order must not be derived from
  // positions.
  void tabOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("forward");
    QTest::newRow("定額") << 0
                          << QStringList{"Button1", "Edit1", "Edit2", "Edit3", "Edit10", "tabs"};
    QTest::newRow("定率") << 1
                          << QStringList{"Button2", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "tabs"};
  }

  void tabOrder() {
    QFETCH(int, page);
    QFETCH(QStringList, forward);
    form_->PageControl1->setCurrentIndex(page);
    QWidget* tabs = form_->PageControl1->tabBar();
    // Focus is set after the page change, so the round starts on the tab bar whatever the change
    // did to the focus.
    tabs->setFocus(Qt::OtherFocusReason);
    // A null focus widget becomes "none", so lost focus shows up as a readable mismatch in the
    // list.
    const auto name = [tabs](QWidget* w) {
      return w == tabs ? QStringLiteral("tabs") : (w != nullptr ? w->objectName() : QStringLiteral("none"));
    };
    QStringList visited;
    // One press per expected stop makes a full round, and each key goes to the widget that has the
    // focus at that moment.
    for (int i = 0; i < forward.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << name(QApplication::focusWidget());
    }
    QCOMPARE(visited, forward);

    // Going backward also ends on the tab bar. On the first page the reversed list is tabs,
    // Edit10, Edit3, Edit2, Edit1, Button1; moving "tabs" from front to back gives the stops in
    // the order Shift+Tab reaches them.
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    backward.removeFirst();
    backward << QStringLiteral("tabs");
    visited.clear();
    for (int i = 0; i < backward.size(); ++i) {
      // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      visited << name(QApplication::focusWidget());
    }
    QCOMPARE(visited, backward);
  }

  // The focus widget is looked up again for the second key, since switching pages may move the
  // focus.
  void ctrlTabSwitchesPages() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(form_->PageControl1->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form_->PageControl1->currentIndex(), 0);
  }

  void resultStripsStartWhite() {
    for (TImage* image : {form_->Image1, form_->Image2}) {
      QVERIFY(image->HasPicture());
      QCOMPARE(image->Picture().size(), QSize(265, 49));
      // Image comparison covers size and format as well as pixels, so the format must match the
      // strip's. A new QImage has undefined contents until it is filled.
      QImage white(265, 49, QImage::Format_RGB32);
      white.fill(Qt::white);
      QCOMPARE(image->Picture(), white);
    }
  }

  // A strip has no picture until its canvas is first used, and then a white
  // one of the strip's size at that moment.
  void pictureIsMadeOnFirstUseOfTheCanvas() {
    TImage image(nullptr);
    image.resize(40, 7);
    QVERIFY(!image.HasPicture());
    // Called only for its side effect of creating the picture; the result is not needed.
    image.Canvas();
    QVERIFY(image.HasPicture());
    QCOMPARE(image.Picture().size(), QSize(40, 7));
    // (39, 6) is the last pixel of a 40 × 7 picture, so the white must reach the far corner.
    QCOMPARE(image.Picture().pixel(39, 6), QColor(Qt::white).rgb());
  }

  // Scroll bars of a hidden window would count as invisible too, so this means something only
  // because init() has shown the form.
  void noScrollBarsAtTheDesignedSize() {
    auto* scroller = form_->findChild<QScrollArea*>();
    QVERIFY(scroller != nullptr);
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    QVERIFY(!scroller->verticalScrollBar()->isVisible());
  }

  void applicationIcon() {
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    // QIcon does not enlarge a pixmap to the requested size, so a smaller picture would fail here.
    QCOMPARE(icon.pixmap(32, 32).size(), QSize(32, 32));
  }

 private:
  // Holds a form only between init() and cleanup().
  std::unique_ptr<TForm1> form_;
};

}  // namespace tovek::app

TOVEK_GUI_TEST_MAIN(tovek::app::FormLayoutTest)
#include "form_layout_test.moc"
