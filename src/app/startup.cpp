// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include <QString>

#include "app/accessibility.h"
#include "app/designed_scaling.h"
#include "app/window_font.h"
#include "app/window_system.h"
#include "ruin/decimal_separator.h"
#include "ruin/floating_point_mode.h"

namespace tovek::app {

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
  started.application = std::make_unique<TApplication>(argc, argv);
  PrepareApplication(*started.application);
  ReadDecimalSeparator();

  // The first window created is the main window; closing it ends the loop.
  started.form = std::make_unique<TForm1>();
  SetCalculationFloatingPointMode();
  started.form->show();
  return started;
}

}  // namespace tovek::app
