// SPDX-License-Identifier: MIT
// A way to run independent blocks of work, which the program provides: the
// planning questions never start threads of their own.
#pragma once

#include <cstddef>
#include <functional>

#include "numeric/stop_signal.h"

namespace tovek::planning {

using numeric::StopPoll;
using numeric::StopSignal;
using numeric::Stopped;

class Executor {
 public:
  virtual ~Executor() = default;
  // Calls block(i) once for every i below count, on any of the executor's
  // threads, and returns when every call has returned. An exception thrown
  // by a block reaches the caller once the others are done.
  virtual void ForEach(std::size_t count, const std::function<void(std::size_t)>& block) = 0;
  // The signal that stops what runs on this executor, or none where
  // nothing ever stops it.
  virtual const StopSignal* Stop() const { return nullptr; }
};

// Every block on the calling thread, in order.
class SerialExecutor final : public Executor {
 public:
  void ForEach(std::size_t count, const std::function<void(std::size_t)>& block) override {
    for (std::size_t i = 0; i < count; ++i) block(i);
  }
};

// Another executor's threads, under a signal that stops the computation:
// once it is set, the blocks not yet begun end at once, and the caller gets
// Stopped.
class StoppableExecutor final : public Executor {
 public:
  StoppableExecutor(Executor& blocks, const StopSignal& signal) : blocks_(blocks), signal_(signal) {}

  void ForEach(std::size_t count, const std::function<void(std::size_t)>& block) override {
    blocks_.ForEach(count, [&](std::size_t i) {
      if (!signal_.Requested()) block(i);
    });
    if (signal_.Requested()) throw Stopped{};
  }
  const StopSignal* Stop() const override { return &signal_; }

 private:
  Executor& blocks_;
  const StopSignal& signal_;
};

}  // namespace tovek::planning
