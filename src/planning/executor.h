// SPDX-License-Identifier: MIT
// A way to run independent blocks of work, which the program provides: the
// planning questions never start threads of their own.
#pragma once

#include <cstddef>
#include <functional>

namespace tovek::planning {

class Executor {
 public:
  virtual ~Executor() = default;
  // Calls block(i) once for every i below count, on any of the executor's
  // threads, and returns when every call has returned. An exception thrown
  // by a block reaches the caller once the others are done.
  virtual void ForEach(std::size_t count, const std::function<void(std::size_t)>& block) = 0;
};

// Every block on the calling thread, in order.
class SerialExecutor final : public Executor {
 public:
  void ForEach(std::size_t count, const std::function<void(std::size_t)>& block) override {
    for (std::size_t i = 0; i < count; ++i) block(i);
  }
};

}  // namespace tovek::planning
