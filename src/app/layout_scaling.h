// SPDX-License-Identifier: MIT
// Scaling of the designed layout to the measured height of the window font.
#pragma once

#include <QRect>

namespace tovek::app {

// edge × measured / designed, rounded to the nearest pixel, halves away
// from zero; exact in integers.
int ScaleEdge(int edge, int measured, int designed);

// Each of the left, top, right and bottom edges scaled on its own; the size
// follows from the scaled edges.
QRect ScaleRect(const QRect& designed_rect, int measured, int designed);

}  // namespace tovek::app
