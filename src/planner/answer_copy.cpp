// SPDX-License-Identifier: MIT
#include "planner/answer_copy.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "planner/label_words.h"

namespace tovek::planner {
namespace {

// Ctrl+C on an answer with nothing selected copies it whole; a selection
// the user made is copied as the label copies it.
class WholeCopy final : public QObject {
 public:
  explicit WholeCopy(QLabel& answer) : QObject(&answer), answer_(answer) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &answer_ || answer_.hasSelectedText() || answer_.text().isEmpty()) return false;
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) return false;
    // Taken before any shortcut of the window, so that the key comes here.
    event->accept();
    if (event->type() == QEvent::KeyPress) CopyAnswer(answer_);
    return true;
  }

 private:
  QLabel& answer_;
};

}  // namespace

void CopyAnswer(const QLabel& answer) {
  if (answer.text().isEmpty()) return;
  QGuiApplication::clipboard()->setText(answer.text());
}

QPushButton* CopyButton(QLabel& answer, const QString& title, QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("コピー"), parent);
  button->setObjectName(answer.objectName() + QStringLiteral("_copy"));
  button->setAccessibleName(title + QStringLiteral("をコピー"));
  button->setToolTip(button->accessibleName());
  QObject::connect(button, &QPushButton::clicked, &answer, [&answer] { CopyAnswer(answer); });
  answer.installEventFilter(new WholeCopy(answer));
  auto* whole = new QAction(QStringLiteral("コピー"), &answer);
  QObject::connect(whole, &QAction::triggered, &answer, [&answer] { CopyAnswer(answer); });
  answer.addAction(whole);
  answer.setContextMenuPolicy(Qt::ActionsContextMenu);
  // Nothing to copy beside an empty answer: the button, greyed, is no stop
  // of Tab, as the undo buttons with no step are not. A greyed answer
  // that holds a sentence is still copied as it is shown: it greys at
  // each key typed, and a button that came and went with it would drop
  // out of the Tab chain under the keyboard.
  FollowWords(answer, [button, whole](bool holds_words) {
    button->setEnabled(holds_words);
    whole->setEnabled(holds_words);
  });
  return button;
}

QHBoxLayout* WithCopyButton(QLabel& answer, QPushButton* copy) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(&answer, 1);
  row->addWidget(copy, 0, Qt::AlignTop);
  return row;
}

}  // namespace tovek::planner
