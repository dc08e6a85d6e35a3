// SPDX-License-Identifier: MIT
// The program's one pool of threads. Every parallel piece of work runs on
// it: a batch's chunks, a sweep's rows, a simulation's blocks. Work started
// from within the pool's work runs on the calling thread, so threads never
// multiply.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "questions/executor.h"

namespace tovek::cli {

class ThreadPool final : public questions::Executor {
 public:
  struct Job;

  // `threads` counts the calling thread; 0 means one for every core. The
  // helpers start with the first work that needs them.
  explicit ThreadPool(unsigned threads);
  ~ThreadPool() override;
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  unsigned Threads() const { return threads_; }

  // Work over `count` items, started on the helpers; the caller does
  // something else, then joins in with Wait. Joining is the handle's: its
  // destructor waits for every helper, whatever way the caller leaves, so
  // no helper runs on a dead frame.
  class Run {
   public:
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    // Takes items on the calling thread until none is left, waits for the
    // helpers, and rethrows the first exception any item threw.
    void Wait();

   private:
    friend class ThreadPool;
    Run(ThreadPool& pool, std::shared_ptr<Job> job, bool shared)
        : pool_(pool), job_(std::move(job)), shared_(shared) {}
    void Join() noexcept;
    ThreadPool& pool_;
    std::shared_ptr<Job> job_;
    bool shared_;  // the helpers take part; else the caller alone
    bool joined_ = false;
  };

  // Work that a helper starts, or that starts beside a job the helpers
  // share, runs on its own thread; a Run too small to share leaves the
  // helpers free for the work it nests.
  [[nodiscard]] std::unique_ptr<Run> Start(std::size_t count, std::function<void(std::size_t)> block);

  void ForEach(std::size_t count, const std::function<void(std::size_t)>& block) override;

 private:
  void Serve();
  void EnsureHelpers();

  unsigned threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::shared_ptr<Job> job_;  // the current one, or none
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
  std::vector<std::jthread> helpers_;  // last: they stop before the rest goes
};

}  // namespace tovek::cli
