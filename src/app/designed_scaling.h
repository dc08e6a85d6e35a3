// SPDX-License-Identifier: MIT
// The window's one scaling rule: the font follows the screen's logical
// resolution and the controls follow the font's measured height, while the
// window keeps its outer size in the screen's own pixels.
#pragma once

namespace tovek::app {

// Turns Qt's device-pixel scaling off, so that on a high-resolution desktop
// Qt reports the resolution the desktop sets (Xft.dpi on X) instead of
// magnifying the whole window and resampling its pictures. A user who set
// any of Qt's scaling variables keeps what they chose. Call before the
// application object exists.
void KeepDesignedScaling();

}  // namespace tovek::app
