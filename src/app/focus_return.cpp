// SPDX-License-Identifier: MIT
#include "app/focus_return.h"

#include <QApplication>

namespace tovek::app {

// Records the focus at construction, so it must be built before the box opens, as ShowErrorBox
// does.
TFocusReturn::TFocusReturn()
    : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}

TFocusReturn::~TFocusReturn() {
  if (window_ == nullptr || !window_->isVisible()) return;
  window_->activateWindow();
  // A widget since moved to another window is left alone.
  if (focus_ != nullptr && focus_->window() == window_) focus_->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace tovek::app
