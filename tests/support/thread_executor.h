// SPDX-License-Identifier: MIT
// An executor for the tests of the layers below the program's pool: blocks
// taken in turn by threads of its own.
#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "planning/executor.h"

namespace tovek::test_support {

class ThreadExecutor final : public planning::Executor {
 public:
  explicit ThreadExecutor(unsigned threads) : threads_(threads) {}
  void ForEach(std::size_t count, const std::function<void(std::size_t)>& block) override {
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::exception_ptr error;  // the first block's to throw, as the contract says
    {
      std::vector<std::jthread> threads;
      for (unsigned t = 0; t < threads_; ++t) {
        threads.emplace_back([&] {
          for (std::size_t i = next++; i < count; i = next++) {
            try {
              block(i);
            } catch (...) {
              const std::lock_guard lock(mutex);
              if (!error) error = std::current_exception();
            }
          }
        });
      }
    }
    if (error) std::rethrow_exception(error);
  }

 private:
  unsigned threads_;
};

}  // namespace tovek::test_support
