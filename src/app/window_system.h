// SPDX-License-Identifier: MIT
// Which window system tovek opens its window on.
#pragma once

namespace tovek::app {

// Whether a desktop session is there to show a window on: DISPLAY or
// WAYLAND_DISPLAY is set, or the user chose a Qt platform themselves.
bool HasDesktopSession();

// Where the user chose no Qt platform, X: the window is placed at its
// designed position, which Wayland does not let a program choose, so under
// Wayland it runs through XWayland, and on Wayland only where X is missing.
// Call before the application object exists.
void PreferXWindowSystem();

}  // namespace tovek::app
