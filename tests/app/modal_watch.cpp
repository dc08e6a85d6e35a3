// SPDX-License-Identifier: MIT
#include "modal_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/message_dialog.h"

namespace tovek::app {
namespace {

// While RunAndCloseModal waits for the dialog its trigger opens, that dialog
// is expected: the watchdog's tick may come due in the same pass of the event
// loop as the dialog appears, and it must not close the dialog first.
int awaited_dialogs = 0;

// Copies everything out while the dialog is still alive, so the result stays valid after the
// dialog is closed and destroyed.
SeenDialog Read(QWidget* modal) {
  SeenDialog seen;
  seen.shown = true;
  seen.class_name = QString::fromLatin1(modal->metaObject()->className());
  seen.title = modal->windowTitle();
  seen.frame = modal->frameGeometry();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    seen.text = box->text();
    seen.icon = box->icon();
    // Removes the shortcut marker, so "&OK" is recorded as "OK"; the button's own text is
    // unchanged.
    for (QAbstractButton* b : box->buttons()) seen.buttons << b->text().remove(QLatin1Char('&'));
  } else if (auto* dialog = dynamic_cast<TMessageDialog*>(modal)) {
    // Replaces the meta-object's name, which would carry the namespace or be that of a base class.
    seen.class_name = QStringLiteral("TMessageDialog");
    seen.text = dialog->Message();
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) seen.buttons << b->text();
  }
  for (QLabel* label : modal->findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) seen.has_pixmap = true;
  }
  return seen;
}

void Close(QWidget* modal, CloseWith how) {
  switch (how) {
    case CloseWith::Enter:
      QTest::keyClick(modal, Qt::Key_Return);
      break;
    case CloseWith::Escape:
      QTest::keyClick(modal, Qt::Key_Escape);
      break;
    case CloseWith::CloseBox:
      modal->close();
      break;
    // Without a button reading exactly "OK" nothing is clicked and the dialog stays open.
    case CloseWith::OkButton:
      for (QPushButton* b : modal->findChildren<QPushButton*>()) {
        if (b->text().remove(QLatin1Char('&')) == QStringLiteral("OK")) {
          b->click();
          break;
        }
      }
      break;
  }
}

}  // namespace

// A modal dialog blocks the trigger in a nested event loop, so the poll timer has to be running
// before the trigger is called; it then fires inside that loop and closes the dialog, which lets
// the trigger return.
SeenDialog RunAndCloseModal(const std::function<void()>& trigger, CloseWith how) {
  SeenDialog seen;
  bool done = false;
  ++awaited_dialogs;
  const auto finish = [&done] {
    done = true;
    --awaited_dialogs;
  };
  QElapsedTimer waited;
  waited.start();
  QTimer poll;
  poll.setTimerType(Qt::PreciseTimer);
  poll.setInterval(1);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done) return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) {
      // The wait ends before the dialog is closed, so events run while closing cannot enter this
      // branch again. From here the watchdog may act, and can close the dialog if the chosen way
      // did not.
      finish();
      poll.stop();
      seen = Read(modal);
      Close(modal, how);
    } else if (waited.elapsed() > 2000) {
      finish();
      poll.stop();
    }
  });
  poll.start();
  trigger();
  // The trigger may have returned without a dialog: wait out the poll.
  while (!done) QTest::qWait(1);
  return seen;
}

ModalWatchdog::ModalWatchdog() {
  timer_.setInterval(3000);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void ModalWatchdog::Start() {
  unexpected_.clear();
  timer_.start();
}

// A skipped tick is not lost: the timer repeats, so the next look comes three seconds later.
void ModalWatchdog::Tick() {
  if (awaited_dialogs == 0) Check();
}

// Closing one dialog may uncover another, hence the loop. The limit of ten keeps a dialog that
// refuses to close from looping forever; it would be recorded once per try.
void ModalWatchdog::Check() {
  for (int tries = 0; tries < 10; ++tries) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    const SeenDialog seen = Read(modal);
    unexpected_ << QStringLiteral("%1 \"%2\": %3").arg(seen.class_name, seen.title, seen.text);
    modal->close();
    QApplication::processEvents();
  }
}

QStringList ModalWatchdog::Stop() {
  timer_.stop();
  // Calls Check() directly, so a last look is taken even while a dialog is awaited.
  Check();
  return unexpected_;
}

}  // namespace tovek::app
