// SPDX-License-Identifier: MIT
#include "cli/parallel.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace tovek::cli {
namespace {

// Threads that wait for a task, run it, and wait again; the caller runs it
// too and then waits for the helpers it asked for.
class HelperPool {
 public:
  // Returns without waiting. The pool holds one task at a time and keeps only the pointer, so the
  // task must live, and no other Start may come, until Finish.
  void Start(unsigned helpers, const std::function<void()>* task) {
    std::unique_lock lock(mutex_);
    // Threads are added on demand and kept; after a larger task, the surplus ones sleep through a
    // smaller one.
    while (threads_.size() < helpers) {
      threads_.emplace_back([this](std::stop_token stop) { Serve(stop); });
    }
    task_ = task;
    wanted_ = helpers;
    taken_ = 0;
    running_ = helpers;
    ++generation_;
    lock.unlock();
    wake_.notify_all();
  }

  void Finish() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
    task_ = nullptr;
  }

  ~HelperPool() {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex, so a thread between its test and its sleep can't miss the wake-up.
      // The jthreads join when threads_ is destroyed.
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::jthread& t : threads_) t.request_stop();
  }

 private:
  void Serve(const std::stop_token& stop) {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
      // generation_ keeps a thread from taking the same task twice, and taken_ keeps surplus
      // threads out: with 4 threads and 2 wanted, two go on waiting.
      wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && taken_ < wanted_); });
      if (stopping_ || stop.stop_requested()) return;
      seen = generation_;
      ++taken_;
      const std::function<void()>* task = task_;
      // Unlocked while the task runs, or the helpers would run one after another.
      lock.unlock();
      (*task)();
      lock.lock();
      if (--running_ == 0) done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void()>* task_ = nullptr;
  unsigned wanted_ = 0;
  unsigned taken_ = 0;
  unsigned running_ = 0;
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
  std::vector<std::jthread> threads_;  // last: they stop before the rest goes
};

HelperPool& Pool() {
  static HelperPool pool;
  return pool;
}

}  // namespace

void StartOnHelpers(unsigned helpers, const std::function<void()>* task) {
  Pool().Start(helpers, task);
}

void FinishOnHelpers() { Pool().Finish(); }

void RunOnHelpers(unsigned helpers, const std::function<void()>& task) {
  Pool().Start(helpers, &task);
  task();
  Pool().Finish();
}

}  // namespace tovek::cli
