// SPDX-License-Identifier: MIT
// 2,000 random steps on the real window: entries, extreme and malformed
// included, presses of both 計算, page switches, and the dialogs they cause.
// After every step the window must answer, the page that was calculated
// must show that outcome, the other strip must be unchanged, and no dialog
// may be left open or come unexpected. The seed is fixed; a failure names
// its step, and TOVEK_STRESS_SEED replays another seed.
#include <QHash>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <random>
#include <string>

#include "app/controls.h"
#include "app/main.h"
#include "app/result_image.h"
#include "gui_test_main.h"
#include "modal_watch.h"
#include "reference_strip.h"
#include "ruin/error_text.h"
#include "ruin/errors.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/ruin_text.h"
#include "show_window.h"

namespace tovek::app {
namespace {

// Drives one live TForm1 through a long random sequence and checks it against the calculation
// after each step. Stress::Step either changes the form or returns "press", which leaves the press
// itself to randomSteps. For a press, Outcome first runs the calculation on the texts now in the
// boxes, since the result decides whether a dialog must be awaited and closed. Pictures, dialogs
// and event handling are then compared with that expectation. Entries, presses and closing keys
// are all drawn from one generator, so adding, removing or reordering a draw changes the whole
// sequence a seed stands for.
constexpr unsigned kDefaultSeed = 20261222;
// About a quarter of the steps are presses, some 500 here, and each of the three outcomes must
// come up at least 20 times by the end, so a much smaller count can fail that check.
constexpr int kSteps = 2000;

// What a press of 計算 must give, from the calculation itself.
struct Expected {
  // The order matters: the value indexes the outcomes array in randomSteps, whose final message
  // prints bounds, refusals and errors in this order.
  enum Kind { Bounds, Refusal, Error } kind;
  QString text;  // the sentence, the refusal, or the error box's message
};

// Only Exception becomes an expected error box; an exception of an unrelated type passes through
// to the caller and is not taken for an outcome.
Expected Outcome(const std::function<RuinOutcome()>& calc) {
  try {
    const RuinOutcome outcome = calc();
    if (outcome.IsRefusal()) {
      const std::string_view m = outcome.RefusalMessage();
      return {Expected::Refusal, QString::fromUtf8(m.data(), static_cast<qsizetype>(m.size()))};
    }
    return {Expected::Bounds,
            QString::fromStdString(BuildRuinText(outcome.Bounds().Lower, outcome.Bounds().Upper))};
  } catch (const Exception& e) {
    return {Expected::Error, QString::fromStdString(ErrorBoxText(e.Message()))};
  }
}

// toStdString gives UTF-8, so full-width digits reach the calculation as their multi-byte
// sequences.
std::string Text(const TEdit* edit) { return edit->text().toStdString(); }

class Stress {
 public:
  explicit Stress(unsigned seed) : rng_(seed) {}

  // One step; a description of it for the failure message.
  QString Step(TForm1& form) {
    // One draw from 0 to 99 picks the action: 12 in 100 valid entries, 33 a set text, 15 typing,
    // 15 a page switch and the remaining 25 a press. The word "press" is what randomSteps compares
    // with, so no other action may return it as its description.
    const int choice = Pick(100);
    if (choice < 12) return ValidEntries(form);
    if (choice < 45) return SetEntry(form);
    if (choice < 60) return Type(form);
    if (choice < 75) return SwitchPage(form);
    return QStringLiteral("press");
  }

  QString RandomEntry() {
    static const char* const kTexts[] = {
        "60", "40", "10", "200", "2", "5", "300", "50", "55", "50.0001", "99", "0.000001",
        "1e30", "1e6", "1e4932", "2e4932", "1e4999", "1e5000", "1e-4940", "1e-4999", "1e4000",
        "1e-4000", "1e1000", "1e-1000", "1e-18", "3e-18", "99.99999", "99.9", "100", "0", "-0",
        "-1", "-5", "150", "301", ".", "-.", "+.5", "1e", "1e-", " 60 ", "", " ", "abc", "%s%n",
        "60%", "６０", "60％", "0．5", "1,000", "<b>1</b>", "6 0", "\t60", "0x10", "INF", "NAN"};
    // Seven draws in ten take a listed text, two build a number and one strings together arbitrary
    // characters.
    const int kind = Pick(10);
    if (kind < 7) return QString::fromUtf8(kTexts[Pick(int(std::size(kTexts)))]);
    if (kind < 9) {  // a random number text
      QString t;
      if (Pick(4) == 0) t += QLatin1Char('-');
      const int digits = 1 + Pick(25);
      for (int i = 0; i < digits; ++i) t += QChar(u'0' + Pick(10));
      // The point may land anywhere, the ends included: for "-12" the position runs from 0 to 3,
      // so ".-12" and "-12." both occur.
      if (Pick(2)) t.insert(Pick(int(t.size()) + 1), QLatin1Char('.'));
      // The exponent runs from -4500 to 4499.
      if (Pick(3) == 0) t += QStringLiteral("e%1").arg(Pick(9000) - 4500);
      return t;
    }
    QString t;  // random characters from a few scripts
    static const char16_t kAlphabet[] = u"0123456789.+-eE ％＜≦破産確率ａ　\u00e9\u0416";
    const int length = Pick(12);
    // The array's size counts the literal's terminating zero; subtracting 1 keeps that character
    // from being picked.
    for (int i = 0; i < length; ++i) t += QChar(kAlphabet[Pick(int(std::size(kAlphabet)) - 1)]);
    return t;
  }

  // Gives 0 to n - 1, both included, so n must be at least 1. The distribution's algorithm is left
  // to the standard library, so a seed replays the same steps only with the same one.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

 private:
  // Entries in range on the visible page, so that presses reach the bounds
  // as often as the refusals and errors.
  QString ValidEntries(TForm1& form) {
    // Both limits can be drawn, and half of the numbers gain ".5": number(30, 98) reaches 98.5 at
    // most. Keep that extra half in mind when moving an upper limit close to 100.
    const auto number = [this](int lo, int hi) {
      return QString::number(lo + Pick(hi - lo + 1)) + (Pick(2) ? QStringLiteral(".5") : QString());
    };
    if (form.PageControl1->currentIndex() == 0) {
      form.Edit1->setText(number(30, 98));
      form.Edit2->setText(number(1, 50));
      form.Edit10->setText(number(1, 50));
      form.Edit3->setText(number(1, 500));
    } else {
      form.Edit4->setText(number(20, 98));
      form.Edit5->setText(number(1, 5));
      form.Edit7->setText(number(1, 98));
      // At least 100, while Edit8 below gets at most 99.5, so the fourth entry of this page stays
      // above the fifth.
      form.Edit6->setText(number(100, 500));
      form.Edit8->setText(number(1, 99));
    }
    return QStringLiteral("valid entries");
  }

  QString SetEntry(TForm1& form) {
    // Boxes of both pages, so a text can also change on the page that is hidden at the time; it
    // counts once that page is shown and its button pressed.
    const std::vector<TEdit*> edits = {form.Edit1, form.Edit2, form.Edit10, form.Edit3, form.Edit4,
                                       form.Edit5, form.Edit7, form.Edit6, form.Edit8};
    TEdit* edit = edits[std::size_t(Pick(int(edits.size())))];
    const QString text = RandomEntry();
    edit->setText(text);
    return QStringLiteral("set %1 to \"%2\"").arg(edit->objectName(), text);
  }

  // Types into a visible edit box, as a user does, after tabbing to it.
  QString Type(TForm1& form) {
    const bool fixed_amount = form.PageControl1->currentIndex() == 0;
    const std::vector<TEdit*> edits =
        fixed_amount ? std::vector<TEdit*>{form.Edit1, form.Edit2, form.Edit10, form.Edit3}
                     : std::vector<TEdit*>{form.Edit4, form.Edit5, form.Edit7, form.Edit6, form.Edit8};
    TEdit* edit = edits[std::size_t(Pick(int(edits.size())))];
    edit->setFocus(Qt::TabFocusReason);
    // Whether the keys replace the old text or add to it does not matter here: the expected
    // outcome is calculated from what the box holds afterwards.
    const QString keys = QString::number(Pick(100));
    QTest::keyClicks(edit, keys);
    return QStringLiteral("typed %1 into %2").arg(keys, edit->objectName());
  }

  QString SwitchPage(TForm1& form) {
    if (Pick(2)) {
      // The pages are 0 and 1, so 1 minus the index is the other one.
      form.PageControl1->setCurrentIndex(1 - form.PageControl1->currentIndex());
      return QStringLiteral("picked the other tab");
    }
    // No widget may have the focus, and keyClick needs a target; the tab bar then takes the key.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : form.PageControl1->tabBar(), Qt::Key_Tab,
                    Qt::ControlModifier);
    return QStringLiteral("Ctrl+Tab");
  }

  std::mt19937 rng_;
};

}  // namespace

// The slot keeps one window for the whole run, so texts, page and strips carry over from step to
// step. A failing QVERIFY returns from the slot, so the first failure ends the run.
class WindowStressTest : public QObject {
  Q_OBJECT

 private slots:
  void randomSteps() {
    bool seed_given = false;
    // seed_given stays false when the variable is unset or is not an integer, and the default seed
    // is used.
    const auto seed = static_cast<unsigned>(qEnvironmentVariableIntValue("TOVEK_STRESS_SEED", &seed_given));
    Stress stress(seed_given ? seed : kDefaultSeed);
    qInfo("seed %u", seed_given ? seed : kDefaultSeed);

    TForm1 form;
    QVERIFY(ShowActive(form));
    ModalWatchdog watchdog;
    watchdog.Start();
    QHash<QString, QImage> references;
    // Draws the reference picture of a sentence once and keeps it, as the same bounds can come up
    // in many steps.
    const auto reference = [&references](const QString& sentence) {
      auto it = references.find(sentence);
      if (it == references.end()) it = references.insert(sentence, ReferenceStrip(sentence));
      return *it;
    };

    int outcomes[3] = {0, 0, 0};
    for (int step = 0; step < kSteps; ++step) {
      QString what = stress.Step(form);
      // Held by value: the press may replace the strip's picture, and the old one is needed for
      // the comparison.
      const QImage before1 = form.Image1->Picture();
      const QImage before2 = form.Image2->Picture();
      bool pressed = false;
      // Read after the step, which may have switched the page, and before the press; it selects
      // the button, the calculation and the strip to check.
      const bool fixed_amount = form.PageControl1->currentIndex() == 0;
      Expected expected{Expected::Bounds, {}};
      SeenDialog seen;

      if (what == QStringLiteral("press")) {
        pressed = true;
        TButton* button = fixed_amount ? form.Button1 : form.Button2;
        expected = fixed_amount
                       ? Outcome([&] {
                           return CalcFixedAmount(Text(form.Edit1), Text(form.Edit2),
                                                  Text(form.Edit10), Text(form.Edit3));
                         })
                       : Outcome([&] {
                           return CalcFixedRatio(Text(form.Edit4), Text(form.Edit5),
                                                 Text(form.Edit7), Text(form.Edit6),
                                                 Text(form.Edit8));
                         });
        // 0 clicks with the mouse, 1 presses Space and 2 presses Return; the number appears in the
        // failure message.
        const int how = stress.Pick(3);
        const auto press = [button, how] {
          if (how == 0) QTest::mouseClick(button, Qt::LeftButton);
          if (how == 1) {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
          }
          if (how == 2) {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Return);
          }
        };
        what = QStringLiteral("press %1 on %2").arg(button->objectName(), QString::number(how));
        // Bounds open no dialog, so the press runs directly. The other outcomes need their dialog
        // closed before the step can go on. The closing key is drawn only for them, so a
        // calculation whose outcome changes kind also shifts the later draws.
        if (expected.kind == Expected::Bounds) {
          press();
        } else {
          seen = RunAndCloseModal(press, stress.Pick(2) ? CloseWith::Enter : CloseWith::Escape);
        }
      }

      const QByteArray where = QStringLiteral("step %1 (%2)").arg(step).arg(what).toUtf8();
      // The window answers: a posted event comes through.
      bool answered = false;
      // The timer fires only when the event loop runs, which the wait below makes it do; two
      // seconds without it fail the step.
      QTimer::singleShot(0, &form, [&answered] { answered = true; });
      // Qt 6.8's QTRY_ macros turn a count of milliseconds into int inside
      // their own expansion, which GCC 14 reports at this line: Qt's
      // conversion, silenced for this statement alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
      QTRY_VERIFY2_WITH_TIMEOUT(answered, where.constData(), 2000);
#pragma GCC diagnostic pop
      QVERIFY2(form.isVisible(), where.constData());
      QVERIFY2(QApplication::activeModalWidget() == nullptr, where.constData());

      TImage* mine = fixed_amount ? form.Image1 : form.Image2;
      const QImage& mine_before = fixed_amount ? before1 : before2;
      const QImage& other_before = fixed_amount ? before2 : before1;
      TImage* other = fixed_amount ? form.Image2 : form.Image1;
      QVERIFY2(other->Picture() == other_before, where.constData());
      if (!pressed) {
        QVERIFY2(mine->Picture() == mine_before, where.constData());
        continue;
      }
      // Only presses get here; the other steps have continued above.
      ++outcomes[expected.kind];
      switch (expected.kind) {
        case Expected::Bounds:
          QVERIFY2(!seen.shown, where.constData());
          QVERIFY2(mine->Picture() == reference(expected.text),
                   (where + " should show " + expected.text.toUtf8()).constData());
          break;
        case Expected::Refusal:
          QVERIFY2(seen.shown && seen.class_name == QStringLiteral("TMessageDialog"), where.constData());
          QVERIFY2(seen.text == expected.text, where.constData());
          QVERIFY2(mine->Picture() == mine_before, where.constData());
          break;
        case Expected::Error:
          // The error box is recognised by its critical icon, the refusal above by its class name.
          // Either way the strip must keep its earlier picture.
          QVERIFY2(seen.shown && seen.icon == QMessageBox::Critical, where.constData());
          QVERIFY2(seen.text == expected.text,
                   (where + ": " + seen.text.toUtf8() + " != " + expected.text.toUtf8()).constData());
          QVERIFY2(mine->Picture() == mine_before, where.constData());
          break;
      }
    }
    qInfo("%d bounds, %d refusals, %d errors", outcomes[0], outcomes[1], outcomes[2]);
    // A run that never reached one of the three outcomes tested nothing of it.
    for (const int count : outcomes) QVERIFY(count >= 20);
    const QStringList unexpected = watchdog.Stop();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral("; "))));
  }
};

}  // namespace tovek::app

// The class with Q_OBJECT is defined in this source file, so moc's output for it has to be
// included here, after the definition.
TOVEK_GUI_TEST_MAIN(tovek::app::WindowStressTest)
#include "window_stress_test.moc"
