// SPDX-License-Identifier: MIT
// The plain message dialog that shows a refused entry.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tovek::app {

// Captioned with the application title, no icon, the message exactly as
// given, one OK that Enter, Esc and the close box all trigger; centred on
// the screen; modal for the whole application.
class TMessageDialog : public QDialog {
 public:
  TMessageDialog(const QString& caption, const QString& message);

  QString Message() const;
  QPushButton* OkButton() const { return ok_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* text_;
  QPushButton* ok_;
};

// Shows `message` and returns when the user has dismissed it.
void ShowMessage(const QString& caption, const QString& message);

}  // namespace tovek::app
