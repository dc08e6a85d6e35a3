// SPDX-License-Identifier: MIT
#include "app/message_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/focus_return.h"

namespace tovek::app {

// Shows one message in a modal box and blocks the caller until it is dismissed. ShowMessage builds
// the dialog on the stack and runs its own event loop; the OK button ends that loop through
// accept, and showEvent centres the box each time it appears.
TMessageDialog::TMessageDialog(const QString& caption, const QString& message)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      text_(new QLabel(message, this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(caption);
  setWindowModality(Qt::ApplicationModal);
  text_->setTextFormat(Qt::PlainText);  // an entry text is never markup
  text_->setTextInteractionFlags(Qt::NoTextInteraction);
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 12);
  layout->setSpacing(14);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  // The dialog follows its layout's size hint, so it fits the message and the user cannot resize
  // it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TMessageDialog::Message() const { return text_->text(); }

void TMessageDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The frame's rectangle is centred, not the client area, because move() places a window by its
    // frame's corner.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
  }
}

void ShowMessage(const QString& caption, const QString& message) {
  // Declared before the dialog, so it is destroyed after it: the focus goes back once the box is
  // gone.
  const TFocusReturn focus_return;
  TMessageDialog dialog(caption, message);
  dialog.exec();
}

}  // namespace tovek::app
