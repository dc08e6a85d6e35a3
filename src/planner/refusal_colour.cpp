// SPDX-License-Identifier: MIT
#include "planner/refusal_colour.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace tovek::planner {

void ShowAsRefusal(QLabel& label) {
  const QColor red(0xb0, 0x00, 0x20);
  QPalette palette = label.palette();
  // The roles a style sheet's colour sets, in all the colour groups.
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, red);
  }
  label.setPalette(palette);
}

}  // namespace tovek::planner
