// SPDX-License-Identifier: MIT
#include "planner/focus_frame.h"

#include <QLabel>
#include <QPainter>
#include <QPen>

namespace tovek::planner {

void ShowFocusFrame(QLabel& label) {
  label.setFocusPolicy(Qt::StrongFocus);
  // The frame is always there, transparent without the focus, so that the
  // text does not move when the focus comes.
  label.setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; padding: 1px; }"
                                     "QLabel:focus { border-color: palette(highlight); }"));
}

void PaintFocusFrame(QPainter& painter, const QWidget& widget) {
  if (!widget.hasFocus()) return;
  painter.save();
  painter.resetTransform();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(widget.palette().color(QPalette::Highlight), 2));
  painter.drawRect(QRectF(widget.rect()).adjusted(1, 1, -1, -1));
  painter.restore();
}

}  // namespace tovek::planner
