// SPDX-License-Identifier: MIT
// The few behaviours of the window's controls that Qt's widgets lack.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tovek::app {

// A label that sizes itself to its caption, keeping its left and top edge:
// the caption's advance wide and one text height high, drawn from the top.
class TLabel : public QLabel {
 public:
  TLabel(const QString& caption, QWidget* parent);
  void AutoSize();

 protected:
  void changeEvent(QEvent* event) override;
};

// A single-line edit box whose height follows its font: the text height plus
// the eight pixels of its borders. Qt already selects the whole text when
// Tab brings the focus and not on a click.
class TEdit : public QLineEdit {
 public:
  TEdit(const QString& text, QWidget* parent);
  void AdjustHeight();

 protected:
  void changeEvent(QEvent* event) override;
};

// A push button that Enter presses while it has the focus, as Space does.
// Neither button is the window's default, so Enter elsewhere does nothing.
class TButton : public QPushButton {
 public:
  TButton(const QString& caption, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tovek::app
