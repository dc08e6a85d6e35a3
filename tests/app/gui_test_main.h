// SPDX-License-Identifier: MIT
// The main() of a GUI suite: the real application object, titled and with
// the face substitutes, on whatever platform QT_QPA_PLATFORM names.
#pragma once

#include <QTest>

#include "app/accessibility.h"
#include "app/application.h"
#include "app/window_font.h"

#define TOVEK_GUI_TEST_MAIN(TestClass)                      \
  int main(int argc, char** argv) {                         \
    tovek::app::TApplication application(argc, argv);       \
    tovek::app::InstallAccessibleRoles();                   \
    tovek::app::InstallFaceSubstitutes();                   \
    application.SetTitle(QStringLiteral("tovek"));          \
    TestClass test;                                         \
    return QTest::qExec(&test, argc, argv);                 \
  }
