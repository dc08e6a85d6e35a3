// SPDX-License-Identifier: MIT
#include "planner/progress_row.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

namespace tovek::planner {

// Shows a moving bar and a stop button only for work that outlasts kAfterMs: Started arms a
// one-shot timer, its timeout asks busy_ whether to show the row, and Ended cancels the wait and
// hides it.
ProgressRow::ProgressRow(std::function<bool()> busy, QWidget* parent) : QWidget(parent), busy_(std::move(busy)) {
  setObjectName(QStringLiteral("progress"));
  slow_.setSingleShot(true);
  slow_.setInterval(kAfterMs);
  connect(&slow_, &QTimer::timeout, this, [this] { setVisible(busy_()); });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QProgressBar(this);
  bar->setRange(0, 0);  // how far it is is not known: it only moves
  bar->setAccessibleName(QStringLiteral("計算中"));
  bar->setTextVisible(false);
  stop_ = new QPushButton(QStringLiteral("停止"), this);
  stop_->setObjectName(QStringLiteral("stop"));
  connect(stop_, &QPushButton::clicked, this, &ProgressRow::StopPressed);
  row->addWidget(bar, 1);
  row->addWidget(stop_);
  hide();
}

// Starting a running QTimer restarts it, so a second call before the timeout counts the wait
// afresh; a row already showing stays.
void ProgressRow::Started() { slow_.start(); }

void ProgressRow::Ended() {
  // Without this, a timeout still pending would ask busy_ and could show the row again after the
  // hide.
  slow_.stop();
  hide();
}

}  // namespace tovek::planner
