// SPDX-License-Identifier: MIT
#include "planner/focus_frame.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QProxyStyle>
#include <QStyleOption>

namespace tovek::planner {
namespace {

// A label's frame is two pixels wide, for a line and the room between it
// and the text; the line shows only with the focus, so that the text does
// not move when the focus comes. Drawn by a style of the application's own
// rather than by a style sheet: the first style sheet of a window costs
// its start some milliseconds, for the sheet's parser and the style that
// reads it.
constexpr int kFrameWidth = 2;

class LabelFocusStyle final : public QProxyStyle {
 public:
  // The application's style, whichever it is when asked.
  LabelFocusStyle() { setParent(qApp); }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element != CE_ShapedFrame || qobject_cast<const QLabel*>(widget) == nullptr) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    if (!(option->state & State_HasFocus)) return;
    painter->save();
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};

QStyle* FocusStyle() {
  static LabelFocusStyle* style = new LabelFocusStyle;
  return style;
}

}  // namespace

void ShowFocusFrame(QLabel& label) {
  label.setFocusPolicy(Qt::StrongFocus);
  label.setFrameStyle(QFrame::Panel | QFrame::Plain);
  label.setLineWidth(kFrameWidth);
  label.setStyle(FocusStyle());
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
