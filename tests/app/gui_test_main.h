// SPDX-License-Identifier: MIT
// The main() of a GUI suite: the real application object, prepared as the
// program prepares it, on whatever platform QT_QPA_PLATFORM names.
#pragma once

#include <QTest>

#include "app/application.h"
#include "app/startup.h"

#define TOVEK_GUI_TEST_MAIN(TestClass)                      \
  int main(int argc, char** argv) {                         \
    tovek::app::TApplication application(argc, argv);       \
    tovek::app::PrepareApplication(application);            \
    TestClass test;                                         \
    return QTest::qExec(&test, argc, argv);                 \
  }
