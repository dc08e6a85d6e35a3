// SPDX-License-Identifier: MIT
// A second yardstick: the bare window with one line of text, which is what
// starts fontconfig and Qt's font database, the largest part of any window
// that shows text.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Kelvaro"));
  auto* label = new QLabel(QStringLiteral("0.020"), &window);
  label->move(10, 10);
  window.move(293, 147);
  window.resize(331, 453);
  window.show();
  return application.exec();
}
