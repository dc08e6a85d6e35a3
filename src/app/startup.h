// SPDX-License-Identifier: MIT
// Everything tovek does before its message loop, shared by the program and
// the tests that run it on a real screen.
#pragma once

#include <memory>

#include "app/application.h"
#include "app/main.h"

namespace tovek::app {

struct TStartedProgram {
  std::unique_ptr<TApplication> application;
  std::unique_ptr<TForm1> form;  // destroyed before the application
};

// Sets up the floating-point unit and the scaling, creates the application
// titled "tovek", reads the decimal separator, and creates and shows the
// main window.
TStartedProgram StartTovek(int& argc, char** argv);

}  // namespace tovek::app
