// SPDX-License-Identifier: MIT
// tovek: the application entry.
#include "app/startup.h"

int main(int argc, char** argv) {
  const tovek::app::TStartedProgram started = tovek::app::StartTovek(argc, argv);
  started.application->exec();
  return 0;
}
