// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "app/accessibility.h"
#include "app/designed_scaling.h"
#include "app/window_font.h"
#include "app/window_system.h"
#include "ruin/decimal_separator.h"
#include "ruin/floating_point_mode.h"

namespace tovek::app {
namespace {

// While the application object connects to the desktop: the platform's
// notes are held back, and a start that finds no display says so in one
// line and ends with 1, where Qt would abort and advise reinstalling.
QtMessageHandler g_previous_handler = nullptr;
QStringList* g_held_notes = nullptr;

void WhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr, "tovek: cannot open the display (DISPLAY=%s, WAYLAND_DISPLAY=%s)\n",
                 display != nullptr ? display : "", wayland != nullptr ? wayland : "");
    if (g_held_notes != nullptr) {
      for (const QString& note : *g_held_notes) std::fprintf(stderr, "tovek: %s\n", qPrintable(note));
    }
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (g_held_notes != nullptr && context.category != nullptr && QByteArray(context.category).startsWith("qt.qpa")) {
    g_held_notes->append(message);
    return;
  }
  if (g_previous_handler != nullptr) g_previous_handler(type, context, message);
}

std::unique_ptr<TApplication> ConnectedApplication(int& argc, char** argv) {
  QStringList notes;
  g_held_notes = &notes;
  g_previous_handler = qInstallMessageHandler(WhileConnecting);
  auto application = std::make_unique<TApplication>(argc, argv);
  qInstallMessageHandler(g_previous_handler);
  g_held_notes = nullptr;
  // A start that succeeded after all: its notes stand as Qt wrote them.
  for (const QString& note : notes) std::fprintf(stderr, "%s\n", qPrintable(note));
  return application;
}

}  // namespace

void PrepareApplication(TApplication& application) {
  InstallAccessibleRoles();
  InstallFaceSubstitutes();
  // The title is in force before any window is seen.
  application.SetTitle(QStringLiteral("tovek"));
}

TStartedProgram StartTovek(int& argc, char** argv) {
  TStartedProgram started;
  SetCalculationFloatingPointMode();
  KeepDesignedScaling();
  PreferXWindowSystem();
  started.application = ConnectedApplication(argc, argv);
  PrepareApplication(*started.application);
  ReadDecimalSeparator();

  // The first window created is the main window; closing it ends the loop.
  started.form = std::make_unique<TForm1>();
  SetCalculationFloatingPointMode();
  started.form->show();
  return started;
}

}  // namespace tovek::app
