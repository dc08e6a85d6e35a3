// SPDX-License-Identifier: MIT
// The way a question runs its independent blocks, which each program
// provides from its one pool: the programs see it here, not in planning.
#pragma once

#include "planning/executor.h"

namespace tovek::questions {

using planning::Executor;
using planning::SerialExecutor;
using planning::StopSignal;
using planning::StoppableExecutor;
using planning::Stopped;

}  // namespace tovek::questions
