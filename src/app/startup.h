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

// What the application needs before its first window: the accessible
// roles, the faces that stand in for the designed one, and the title
// "tovek". The GUI suites call it on their own application object.
void PrepareApplication(TApplication& application);

// Sets up the floating-point unit and the scaling, creates and prepares the
// application, reads the decimal separator, and creates and shows the main
// window.
TStartedProgram StartTovek(int& argc, char** argv);

}  // namespace tovek::app
