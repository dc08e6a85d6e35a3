// SPDX-License-Identifier: MIT
// tovek: the application entry.
#include <cstdio>

#include "app/program_options.h"
#include "app/startup.h"
#include "app/window_system.h"

// Answers the command-line options first, so they work without a desktop, then checks for a
// session and runs the window.
int main(int argc, char** argv) {
  if (const std::optional<int> answered = tovek::app::AnswerProgramOptions(argc, argv)) return *answered;
  if (!tovek::app::HasDesktopSession()) {
    std::fputs(
        "tovek: the window needs a desktop session, and neither DISPLAY nor WAYLAND_DISPLAY is "
        "set.\ntovek-calc gives the same answers in a terminal, for example\n"
        "  tovek-calc fixed-amount 60 10 10 200\n",
        stderr);
    return 1;
  }
  // Holds the application and window until main returns; the message loop needs both alive.
  const tovek::app::TStartedProgram started = tovek::app::StartTovek(argc, argv);
  started.application->exec();
  return 0;
}
