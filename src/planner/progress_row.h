// SPDX-License-Identifier: MIT
// A panel's progress: a bar that only moves and its 停止, shown once an
// answer has been computing for a while, hidden as soon as none is.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

class QPushButton;

namespace tovek::planner {

class ProgressRow final : public QWidget {
  Q_OBJECT

 public:
  // An answer still computing after this long shows its progress and 停止.
  static constexpr int kAfterMs = 300;

  // `busy` says whether the panel still computes what it was last asked.
  ProgressRow(std::function<bool()> busy, QWidget* parent);

  // Asked again: the row shows after kAfterMs if still busy by then.
  void Started();
  // Nothing computes any more, answered or stopped.
  void Ended();
  QPushButton& StopButton() const { return *stop_; }

 signals:
  void StopPressed();

 private:
  std::function<bool()> busy_;
  QTimer slow_;
  QPushButton* stop_ = nullptr;
};

}  // namespace tovek::planner
