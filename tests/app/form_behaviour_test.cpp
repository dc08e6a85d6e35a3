// SPDX-License-Identifier: MIT
// The window in use: keys, 計算, the result strips, refusals and errors.
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/controls.h"
#include "app/main.h"
#include "app/result_image.h"
#include "app/window_font.h"
#include "gui_test_main.h"
#include "modal_watch.h"
#include "reference_strip.h"
#include "ruin/decimal_separator.h"
#include "ruin/errors.h"
#include "show_window.h"
#include "support/floating_point_state.h"
#include "support/locale_installed.h"

namespace tovek::app {
// Drives a real TForm1 with synthetic mouse and key events, then checks what the strips, the focus
// and the dialogs show. QtTest runs init and cleanup around every data row, so a row starts from a
// fresh form, and cleanup fails it for whatever the watchdog collected. Drawn results are compared
// as whole pictures with ReferenceStrip, or with WhiteStrip where nothing may have been drawn. An
// action that opens a modal box does not return until the box closes, so such actions run inside
// RunAndCloseModal, which reports what the box showed.
class FormBehaviourTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>();
    QVERIFY(ShowActive(*form_));
    watchdog_.Start();
  }
  // QtTest calls this after a failed test too, so a box that one test leaves behind is charged to
  // that test and not to the next.
  void cleanup() {
    const QStringList unexpected = watchdog_.Stop();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral("; "))));
    form_.reset();
  }

  // The sentences are what the untouched entries give. 0.030 and 0.020 fit 100·x^20 and 100·x^21
  // with x = 2/3, the root of 0.6·x² − x + 0.4 for a win rate of 60 and equal win and loss.
  void calculateDrawsTheSentence_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("定額") << 0 << QString::fromUtf8("0.020％＜破産確率≦0.030％");
    QTest::newRow("定率") << 1 << QString::fromUtf8("0.433％＜破産確率≦0.504％");
  }
  void calculateDrawsTheSentence() {
    QFETCH(int, page);
    QFETCH(QString, sentence);
    form_->PageControl1->setCurrentIndex(page);
    TImage* mine = page == 0 ? form_->Image1 : form_->Image2;
    TImage* other = page == 0 ? form_->Image2 : form_->Image1;
    QTest::mouseClick(page == 0 ? form_->Button1 : form_->Button2, Qt::LeftButton);
    QCOMPARE(mine->Picture(), ReferenceStrip(sentence));
    QCOMPARE(mine->Canvas().Font().pixelSize(), 15);
    // QFontInfo tells the font that was really matched, where QFont::family() would only repeat
    // the one asked for; a substituted font fails here.
    QCOMPARE(QFontInfo(mine->Canvas().Font()).family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(other->Picture(), WhiteStrip());  // nothing on one page changes the other
  }

  // The strip shows its picture unscaled from its top-left corner, and
  // again after a page switch, with no calculation in between.
  void pictureSurvivesPageSwitches() {
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    const QImage drawn = form_->Image1->Picture();
    form_->PageControl1->setCurrentIndex(1);
    form_->PageControl1->setCurrentIndex(0);
    QCOMPARE(form_->Image1->Picture(), drawn);
    // grab() paints the widget, while the comparison above reads only the stored picture. QImage
    // equality covers size and pixel format as well, so the grab is converted first, and a scaled
    // or shifted strip fails.
    QCOMPARE(form_->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32), drawn);
  }

  void shorterSentenceLeavesNoTraceOfTheLonger() {
    // A win rate of 50 does not beat the break-even rate 1/(1 + 1), so RuinBase gives exactly 1
    // and both bounds are 100. That sentence is four characters longer than the one for 60, so a
    // strip not cleared before drawing would keep its ends.
    form_->Edit1->setText(QStringLiteral("50"));
    QTest::mouseClick(form_->Button1, Qt::LeftButton);  // 100.000％＜破産確率≦100.000％
    form_->Edit1->setText(QStringLiteral("60"));
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(form_->Image1->Picture(), ReferenceStrip(QString::fromUtf8("0.020％＜破産確率≦0.030％")));
  }

  void tabSelectsTheWholeTextAClickDoesNot() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // 計算
    // The focused widget is asked for again, because the first Tab has moved the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // win rate
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    QCOMPARE(form_->Edit1->selectedText(), QStringLiteral("60"));

    // Takes the focus out of the edit boxes, so that Edit2 gains it by the click itself and not by
    // Tab.
    form_->PageControl1->tabBar()->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(form_->Edit2, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    QCOMPARE(form_->Edit2->selectedText(), QString());
  }

  // A default button would react to Enter from any edit box and draw a sentence; the strip staying
  // white shows that no calculation ran.
  void enterInAnEditBoxDoesNothing() {
    form_->Edit1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->Edit1, Qt::Key_Return);
    QTest::keyClick(form_->Edit1, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(form_->Edit1, Qt::Key_Escape);
    QCOMPARE(form_->Image1->Picture(), WhiteStrip());
  }

  void enterOrSpaceOnAFocusedButtonPressesIt_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void enterOrSpaceOnAFocusedButtonPressesIt() {
    QFETCH(int, key);
    form_->Button1->setFocus(Qt::TabFocusReason);
    // keyClick sends press and release; both are needed, since a Qt button held by Space clicks on
    // the release.
    QTest::keyClick(form_->Button1, Qt::Key(key));
    QCOMPARE(form_->Image1->Picture(), ReferenceStrip(QString::fromUtf8("0.020％＜破産確率≦0.030％")));
  }

  void refusalInThePlainDialog_data() {
    QTest::addColumn<int>("close");
    QTest::newRow("Enter") << int(CloseWith::Enter);
    QTest::newRow("Esc") << int(CloseWith::Escape);
    QTest::newRow("close box") << int(CloseWith::CloseBox);
    QTest::newRow("OK") << int(CloseWith::OkButton);
  }
  // A win rate of 0 is a readable number out of range, hence a refusal in TMessageDialog; a text
  // that is no number raises an error and gets a QMessageBox instead.
  void refusalInThePlainDialog() {
    QFETCH(int, close);
    // Draws a sentence first, so that the comparison at the end catches a refusal that clears the
    // strip as well as one that redraws it.
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    const QImage before = form_->Image1->Picture();
    form_->Edit1->setText(QStringLiteral("0"));
    const SeenDialog seen = RunAndCloseModal(
        [this] { QTest::mouseClick(form_->Button1, Qt::LeftButton); }, CloseWith(close));
    QVERIFY(seen.shown);
    QCOMPARE(seen.class_name, QStringLiteral("TMessageDialog"));
    QCOMPARE(seen.title, QStringLiteral("tovek"));
    QCOMPARE(seen.text, QString::fromUtf8("勝率の値が不正です"));  // no full stop
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(!seen.has_pixmap);
    const QPoint screen_centre = QGuiApplication::primaryScreen()->geometry().center();
    // QRect::center() rounds to whole pixels, so a centred frame may be off by one.
    QVERIFY(std::abs(seen.frame.center().x() - screen_centre.x()) <= 1);
    QVERIFY(std::abs(seen.frame.center().y() - screen_centre.y()) <= 1);
    QCOMPARE(form_->Image1->Picture(), before);
    QCOMPARE(form_->Edit1->text(), QStringLiteral("0"));
  }

  // The message quotes the entry character by character: tags stay visible as text, and a ％ typed
  // after the number is neither dropped nor accepted.
  void errorInTheErrorBox_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("abc") << "abc" << "'abc' is not a valid floating point value.";
    QTest::newRow("empty") << "" << "'' is not a valid floating point value.";
    QTest::newRow("markup") << "<b>1</b>" << "'<b>1</b>' is not a valid floating point value.";
    QTest::newRow("full-width") << QString::fromUtf8("60％")
                                << QString::fromUtf8("'60％' is not a valid floating point value.");
  }
  void errorInTheErrorBox() {
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    const QImage before = form_->Image1->Picture();
    form_->Edit1->setText(entry);
    const SeenDialog seen =
        RunAndCloseModal([this] { QTest::mouseClick(form_->Button1, Qt::LeftButton); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.class_name, QStringLiteral("QMessageBox"));
    QCOMPARE(seen.title, QStringLiteral("tovek"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(form_->Image1->Picture(), before);
  }

  void arithmeticErrorOnTheFixedRatioPage() {
    form_->PageControl1->setCurrentIndex(1);
    // h = 1e-20 is below half the spacing of extended reals under 1 (about 2.7e-20), so 1 − h
    // rounds to 1 and the loss step is ln 1 = 0. 1 + R·h rounds to 1 as well for the ratio
    // entered, and 0/0 is an invalid operation; a ratio large enough to move it would give a
    // division by zero.
    form_->Edit7->setText(QStringLiteral("1e-18"));
    const SeenDialog seen =
        RunAndCloseModal([this] { QTest::mouseClick(form_->Button2, Qt::LeftButton); });
    QCOMPARE(seen.text, QStringLiteral("Invalid floating point operation."));
    QCOMPARE(form_->Image2->Picture(), WhiteStrip());
  }

  // After either box the focus is back where it was and 計算 works again.
  void windowCarriesOnAfterABox_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("box");
    QTest::newRow("refusal") << "0" << "TMessageDialog";
    QTest::newRow("error") << "abc" << "QMessageBox";
  }
  void windowCarriesOnAfterABox() {
    QFETCH(QString, entry);
    QFETCH(QString, box);
    form_->Edit1->setText(entry);
    form_->Button1->setFocus(Qt::TabFocusReason);
    const SeenDialog seen =
        RunAndCloseModal([this] { QTest::keyClick(form_->Button1, Qt::Key_Space); });
    QCOMPARE(seen.class_name, box);
    // Qt 6.8's QTRY_ macros turn a count of milliseconds into int inside
    // their own expansion, which GCC 14 reports at this line: Qt's
    // conversion, silenced for this statement alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
#pragma GCC diagnostic pop
    // Checked only once the form is active again: activation returns through the window system,
    // some time after the box has closed.
    QCOMPARE(QApplication::focusWidget(), form_->Button1);
    form_->Edit1->setText(QStringLiteral("60"));
    QTest::keyClick(form_->Button1, Qt::Key_Space);
    QCOMPARE(form_->Image1->Picture(), ReferenceStrip(QString::fromUtf8("0.020％＜破産確率≦0.030％")));
  }

  // An error that escapes an event handler stops at the application's
  // top-level handler, which reports it and puts the floating-point unit
  // back into the calculation's mode. The box waits until the event has been
  // delivered: a modal loop inside a paint or a resize would run the rest of
  // the program in the middle of it.
  void exceptionFromAnEventHandlerIsReported() {
    struct Thrower : QObject {
      bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw EOverflow();
        return QObject::event(e);
      }
    } thrower;
    test_support::SetX87ControlWord(0x0B7F);  // rounding upward, 53-bit precision
    struct BoxShownSpy : QObject {
      bool shown = false;
      // Installed on the application, the filter sees every widget's events before the widget
      // does; returning false lets them through.
      bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) shown = true;
        return false;
      }
    } spy;
    QApplication::instance()->installEventFilter(&spy);
    // Starts as true, so the check below fails unless the lambda gets past sendEvent and stores
    // the real answer.
    bool box_during_delivery = true;
    const SeenDialog seen = RunAndCloseModal([&] {
      QEvent event(QEvent::User);
      QApplication::sendEvent(&thrower, &event);
      // sendEvent delivers synchronously, so a box already shown here was opened during the
      // delivery.
      box_during_delivery = spy.shown;
    });
    QApplication::instance()->removeEventFilter(&spy);
    QVERIFY(!box_during_delivery);
    QVERIFY(spy.shown);
    const std::uint16_t control_word = test_support::X87ControlWord();
    QVERIFY(seen.shown);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, QStringLiteral("Floating point overflow."));
    // 0x0B7F and 0x037F differ in bit 11, part of the rounding field, so this holds only if
    // rounding went back to nearest.
    QCOMPARE(control_word, std::uint16_t{0x037F});
  }

  void picturesSurviveMinimising() {
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    const QImage drawn = form_->Image1->Picture();
    form_->showMinimized();
    QTest::qWait(20);
    form_->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QCOMPARE(form_->Image1->Picture(), drawn);
    QCOMPARE(form_->Image2->Picture(), WhiteStrip());
  }

  void errorDuringCreationIsReportedAndTheWindowOpens() {
    form_.reset();
    std::unique_ptr<TForm1> form;
    // Set right before the form is built, since it acts on the next picture made.
    TImage::FailNextPictureForTesting();
    const SeenDialog seen = RunAndCloseModal([&form] { form = std::make_unique<TForm1>(); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, QStringLiteral("Out of system resources."));
    // A constructor that let the error out would leave this null.
    QVERIFY(form != nullptr);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(!form->Image1->HasPicture());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    // The calculation makes the picture that creation could not.
    QVERIFY(form->Image1->HasPicture());
  }

  void localeChangeReadsTheSeparatorAgain() {
    if (!test_support::LocaleInstalled("de_DE.UTF-8")) {
      QSKIP("de_DE.UTF-8 is not installed; generate it (localedef -i de_DE -f UTF-8 de_DE.UTF-8)");
    }
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "de_DE.UTF-8");
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form_.get(), &change);
    // Kept in a local and compared only after LC_ALL is restored: a failing QCOMPARE returns at
    // once and would leave the German locale to the tests that follow.
    const char separator = DecimalSeparator();
    qputenv("LC_ALL", saved);
    QApplication::sendEvent(form_.get(), &change);
    QCOMPARE(separator, ',');
    QCOMPARE(DecimalSeparator(), '.');
  }

 private:
  // Empty after errorDuringCreationIsReportedAndTheWindowOpens, which builds its own form; the
  // reset in cleanup does nothing then.
  std::unique_ptr<TForm1> form_;
  ModalWatchdog watchdog_;
};

}  // namespace tovek::app

TOVEK_GUI_TEST_MAIN(tovek::app::FormBehaviourTest)
#include "form_behaviour_test.moc"
