// SPDX-License-Identifier: MIT
// The chart as a module that tovek-calc loads only when it draws one, so
// that a tovek-calc without --plot starts without Qt.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plot/plot_module.h"
#include "plot/sweep_chart.h"

namespace {

// Qt's own notes (a missing XDG_RUNTIME_DIR, say) are no concern of a
// command that writes a file; only its failure is.
void QuietUnlessFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "tovek-calc: %s\n", qPrintable(message));
}

}  // namespace

extern "C" TOVEK_PLOT_EXPORT const char* tovek_save_sweep_chart(const tovek::plot::SweepChart* chart,
                                                                const char* path) {
  static std::string error;
  // Charts are files: no display is needed, whatever the session has.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const QtMessageHandler previous = qInstallMessageHandler(QuietUnlessFatal);
  int argc = 1;
  char name[] = "tovek-calc";
  char* argv[] = {name, nullptr};
  {
    // Made and ended within the call: Qt must not outlive it into the
    // program's exit.
    QGuiApplication application(argc, argv);
    error = tovek::plot::SaveSweepChart(*chart, path);
  }
  qInstallMessageHandler(previous);
  return error.c_str();
}
