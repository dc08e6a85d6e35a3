// tovek: the application entry and its start-up.
#include <QString>

#include "app/application.h"
#include "app/main.h"
#include "app/window_font.h"
#include "ruin/decimal_separator.h"
#include "ruin/floating_point_mode.h"

int main(int argc, char** argv) {
  tovek::SetCalculationFloatingPointMode();
  tovek::app::TApplication application(argc, argv);
  tovek::app::InstallFaceSubstitutes();
  tovek::ReadDecimalSeparator();

  // The title is in force before any window is seen.
  application.SetTitle(QStringLiteral("tovek"));

  // The first window created is the main window; closing it ends the loop.
  tovek::app::TForm1 form;
  tovek::SetCalculationFloatingPointMode();
  form.show();
  application.exec();
  return 0;
}
