// SPDX-License-Identifier: MIT
// The yardstick for tovek's start-up: a bare Qt Widgets window of the same
// outer size, with nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Kelvaro"));
  window.move(293, 147);
  window.resize(331, 453);
  window.show();
  return application.exec();
}
