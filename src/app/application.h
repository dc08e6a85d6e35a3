// SPDX-License-Identifier: MIT
// The application object: its title, its icon, and the top-level handler
// that reports every error that a handler of the window lets pass.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace tovek::app {

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);

  // The caption of every dialog and box; also the program's name and its
  // window class.
  QString Title() const { return title_; }
  void SetTitle(const QString& title);

  // The top-level handler: shows the error's message in the error box,
  // puts the floating-point unit back into the calculation's mode, and
  // returns, so that the application carries on.
  void HandleException(const std::exception& error);

  // Runs a handler of the window; what it raises goes to HandleException
  // instead of through Qt's own frames, which must never see an exception.
  void RunHandler(const std::function<void()>& handler);

  // Qt calls this for every event; an exception that escaped an event
  // handler of ours stops here. Its box opens once the event that raised it
  // has been delivered, never in the middle of a paint or a resize.
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void ShowErrorBox(const QString& message);

  QString title_;
};

// The application object, as long as it exists.
extern TApplication* Application;

// The message the error box shows for an error, full stop rule applied.
QString ErrorBoxMessage(const std::exception& error);

}  // namespace tovek::app
