// SPDX-License-Identifier: MIT
// An answer's sentence put on the clipboard whole, as the renderer wrote
// it: by the コピー button beside it, by the answer's own menu, or by
// Ctrl+C on the focused answer where nothing of it is selected.
#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace tovek::planner {

// The sentence `answer` shows, on the clipboard. The answer's words are
// set by SetWords, so that its button, menu item and Ctrl+C are there
// only while it holds a sentence.
void CopyAnswer(const QLabel& answer);

// The コピー button for `answer`, named for a screen reader after
// `title`, the answer's own name; it also gives the answer the menu
// action and Ctrl+C.
QPushButton* CopyButton(QLabel& answer, const QString& title, QWidget* parent);

// `answer` with its コピー button at its right, as a row of a layout.
QHBoxLayout* WithCopyButton(QLabel& answer, QPushButton* copy);

}  // namespace tovek::planner
