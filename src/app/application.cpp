// SPDX-License-Identifier: MIT
#include "app/application.h"

#include <QIcon>
#include <QMessageBox>
#include <QMetaObject>
#include <QPixmap>

#include "app/focus_return.h"
#include "ruin/error_text.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"
#include "version.h"

namespace tovek::app {
namespace {

// MAINICON: 32 × 32 in 16 colours. XPM is C, so the picture is compiled in
// and read by Qt's built-in reader, with no image plugin to look up at start.
#include "app/tovek.xpm"

}  // namespace

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  Application = this;
  setApplicationVersion(QStringLiteral(TOVEK_VERSION));
  // The compositor matches the window to its desktop entry, and so its icon.
  setDesktopFileName(QStringLiteral("org.tovek.tovek"));
  setWindowIcon(QIcon(QPixmap(tovek_xpm)));
}

void TApplication::SetTitle(const QString& title) {
  title_ = title;
  // Also the X11 window class and the program name. The display name stays
  // unset: Qt would append it to every window caption.
  setApplicationName(title);
}

QString ErrorBoxMessage(const std::exception& error) {
  if (const auto* ours = dynamic_cast<const Exception*>(&error)) {
    return QString::fromStdString(ErrorBoxText(ours->Message()));
  }
  return QString::fromStdString(ErrorBoxText(error.what()));
}

void TApplication::HandleException(const std::exception& error) {
  ShowErrorBox(ErrorBoxMessage(error));
}

void TApplication::ShowErrorBox(const QString& message) {
  SetCalculationFloatingPointMode();
  const TFocusReturn focus_return;
  QMessageBox box(QMessageBox::Critical, title_, message, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // an entry text is never markup
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  SetCalculationFloatingPointMode();
}

void TApplication::RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    HandleException(error);
  }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  QString message;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    message = ErrorBoxMessage(error);
  } catch (...) {
    message = ErrorBoxMessage(Exception("Unknown error"));
  }
  SetCalculationFloatingPointMode();
  QMetaObject::invokeMethod(
      this, [this, message] { ShowErrorBox(message); }, Qt::QueuedConnection);
  return false;
}

}  // namespace tovek::app
