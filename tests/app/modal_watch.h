// SPDX-License-Identifier: MIT
// Reads and closes the dialogs a GUI test expects, and fails the test that
// leaves one open that it did not expect, instead of hanging on it.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace tovek::app {

// What a test saw of one modal dialog before closing it.
struct SeenDialog {
  bool shown = false;
  QString class_name;  // "QMessageBox" for the error box, "TMessageDialog" for refusals
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QRect frame;
  bool has_pixmap = false;  // any picture in the dialog, such as an icon
};

enum class CloseWith { Enter, Escape, CloseBox, OkButton };

// Runs `trigger`, reads the modal dialog it opens and closes it the way
// asked. `shown` stays false when no dialog came within two seconds.
SeenDialog RunAndCloseModal(const std::function<void()>& trigger, CloseWith how = CloseWith::Enter);

// Started in a test's init() and checked in its cleanup(): closes any modal
// dialog that is still open after a while and remembers it as a failure.
class ModalWatchdog : public QObject {
 public:
  ModalWatchdog();
  void Start();
  // The unexpected dialogs since Start(), closing any still open.
  QStringList Stop();

 private:
  // A dialog that RunAndCloseModal is waiting for is left to it.
  void Tick();
  void Check();
  QTimer timer_;
  QStringList unexpected_;
};

}  // namespace tovek::app
