// SPDX-License-Identifier: MIT
// Shows a window and waits until it is the active one, as a user's window
// is before the first key press.
#pragma once

#include <QTest>
#include <QWidget>

namespace tovek::app {

[[nodiscard]] inline bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace tovek::app
