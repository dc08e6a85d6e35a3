// SPDX-License-Identifier: MIT
#include "planner/answer_label.h"

#include <QLabel>

#include "planner/focus_frame.h"

namespace tovek::planner {

QLabel* NewAnswerLabel(QWidget* parent, const char* name, const QString& title) {
  auto* label = new QLabel(parent);
  // CopyButton derives its own object name from this one: "answer" gives "answer_copy".
  label->setObjectName(QString::fromLatin1(name));
  label->setAccessibleDescription(title);
  // These flags also let the label take focus, which the frame and Ctrl+C need.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  ShowFocusFrame(*label);
  label->setWordWrap(true);
  return label;
}

}  // namespace tovek::planner
