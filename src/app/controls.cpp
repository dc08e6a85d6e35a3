// SPDX-License-Identifier: MIT
#include "app/controls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include "app/window_font.h"

namespace tovek::app {
namespace {

// Eight thin borders, one pixel each as a rule.
constexpr int kEditBorders = 8;

}  // namespace

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  // With no margin or indent, the text starts at the label's left edge and the width AutoSize
  // measures holds it exactly.
  setContentsMargins(0, 0, 0, 0);
  setMargin(0);
  setIndent(0);
}

// Runs by itself only on a font change, so code that sets a new caption must call it afterwards.
void TLabel::AutoSize() {
  resize(QFontMetrics(font()).horizontalAdvance(text()), TextHeight(font()));
}

void TLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) AutoSize();
}

TEdit::TEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setFrame(true);
  // A line edit built with text has its cursor at the end; moving it to 0 shows a long text from
  // its beginning.
  setCursorPosition(0);
}

// The width stays as the layout set it; a text height of 12 gives a box 20 high.
void TEdit::AdjustHeight() { resize(width(), TextHeight(font()) + kEditBorders); }

void TEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) AdjustHeight();
}

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  setDefault(false);
  setFocusPolicy(Qt::StrongFocus);
}

void TButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The keypad's Enter carries KeypadModifier, so that bit is masked out; Shift+Enter or
  // Ctrl+Enter still goes to QPushButton.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace tovek::app
