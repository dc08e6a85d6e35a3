// SPDX-License-Identifier: MIT
// Where the keyboard is, made visible where the style shows nothing: a
// label whose text is selected by keys draws only a thin text cursor, and a
// chart painted by hand draws nothing of its own. Both get a frame in the
// palette's highlight while they hold the focus, as Fusion draws a focused
// entry box's.
#pragma once

class QLabel;
class QPainter;
class QWidget;

namespace tovek::planner {

// The label takes the focus from Tab and shows it.
void ShowFocusFrame(QLabel& label);

// Paints the frame along the widget's edges if it holds the focus, in the
// widget's own coordinates whatever the painter's transform: last, over
// what the widget drew.
void PaintFocusFrame(QPainter& painter, const QWidget& widget);

}  // namespace tovek::planner
