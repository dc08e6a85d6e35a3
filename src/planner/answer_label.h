// SPDX-License-Identifier: MIT
// The label an answer's sentence stands in: the sentence is its name, as a
// screen reader reads a label, and its title the description; the text is
// selected by mouse or keys, wraps, and the focus on it is framed.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace tovek::planner {

QLabel* NewAnswerLabel(QWidget* parent, const char* name, const QString& title);

}  // namespace tovek::planner
