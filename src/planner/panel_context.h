// SPDX-License-Identifier: MIT
// What every panel shares with the window: the pool it computes on, where
// its histories are opened, and the pause after the last change before it
// asks.
#pragma once

#include <QThreadPool>

#include "questions/history_source.h"

namespace tovek::planner {

struct PanelContext {
  QThreadPool& pool;
  const questions::HistorySource& histories;
  int pause_ms;
};

}  // namespace tovek::planner
