// SPDX-License-Identifier: MIT
// The window as a screen reader sees it, through Qt's accessibility
// interface: each edit box named by its label and unit, the result strip by
// the sentence it shows, the main window as a window.
#include <QAccessible>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/controls.h"
#include "app/main.h"
#include "app/result_image.h"
#include "gui_test_main.h"
#include "modal_watch.h"
#include "show_window.h"

namespace tovek::app {

namespace {

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

QString AccessibleName(QObject* object) { return Accessible(object)->text(QAccessible::Name); }

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>();
    QVERIFY(ShowActive(*form_));
  }
  void cleanup() { form_.reset(); }

  void editBoxesAreNamedByTheirLabelAndUnit_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("name");
    QTest::newRow("Edit1") << "Edit1" << QString::fromUtf8("勝率 ％");
    QTest::newRow("Edit2") << "Edit2" << QString::fromUtf8("勝ち 万円の利益");
    QTest::newRow("Edit10") << "Edit10" << QString::fromUtf8("負け 万円の損失");
    QTest::newRow("Edit3") << "Edit3" << QString::fromUtf8("資金 万円");
    QTest::newRow("Edit4") << "Edit4" << QString::fromUtf8("勝率 ％");
    QTest::newRow("Edit5") << "Edit5" << QString::fromUtf8("利益/損失");
    QTest::newRow("Edit7") << "Edit7" << QString::fromUtf8("賭け率 ％");
    QTest::newRow("Edit6") << "Edit6" << QString::fromUtf8("資金 万円");
    QTest::newRow("Edit8") << "Edit8" << QString::fromUtf8("破産基準 万円");
  }
  void editBoxesAreNamedByTheirLabelAndUnit() {
    QFETCH(QString, edit);
    QFETCH(QString, name);
    // Found as the Qt class it is: findChild needs the class's meta-object,
    // which TEdit, without Q_OBJECT, shares with QLineEdit.
    auto* box = form_->findChild<QLineEdit*>(edit);
    QVERIFY(box != nullptr);
    QCOMPARE(Accessible(box)->role(), QAccessible::EditableText);
    QCOMPARE(AccessibleName(box), name);
  }

  // The answer is a picture; its sentence is the strip's name, as text, and
  // it follows every result, and stays when an entry is refused.
  void resultStripSpeaksItsSentence() {
    QCOMPARE(Accessible(form_->Image1)->role(), QAccessible::StaticText);
    QCOMPARE(AccessibleName(form_->Image1), QString());

    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(AccessibleName(form_->Image1), QString::fromUtf8("0.020％＜破産確率≦0.030％"));

    form_->Edit3->setText(QStringLiteral("100"));
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(AccessibleName(form_->Image1), QString::fromUtf8("1.156％＜破産確率≦1.734％"));

    form_->Edit1->setText(QStringLiteral("0"));
    const SeenDialog refusal =
        RunAndCloseModal([this] { QTest::mouseClick(form_->Button1, Qt::LeftButton); });
    QVERIFY(refusal.shown);
    QCOMPARE(AccessibleName(form_->Image1), QString::fromUtf8("1.156％＜破産確率≦1.734％"));

    form_->PageControl1->setCurrentIndex(1);
    QTest::mouseClick(form_->Button2, Qt::LeftButton);
    QCOMPARE(AccessibleName(form_->Image2), QString::fromUtf8("0.433％＜破産確率≦0.504％"));
  }

  void mainWindowIsAWindowWithItsCaption() {
    QAccessibleInterface* window = Accessible(form_.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Kelvaro"));
  }

 private:
  std::unique_ptr<TForm1> form_;
};

}  // namespace tovek::app

TOVEK_GUI_TEST_MAIN(tovek::app::AccessibilityTest)
#include "accessibility_test.moc"
