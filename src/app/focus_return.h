// SPDX-License-Identifier: MIT
// Gives the activation and the focus back after a modal box.
#pragma once

#include <QPointer>
#include <QWidget>

namespace tovek::app {

// Remembers the active window and its focused control; when it goes out of
// scope, both get them back. A window manager usually does this itself, but
// not every platform does, and the next 計算 must find the focus where the
// user left it.
class TFocusReturn {
 public:
  TFocusReturn();
  ~TFocusReturn();
  TFocusReturn(const TFocusReturn&) = delete;
  TFocusReturn& operator=(const TFocusReturn&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

}  // namespace tovek::app
