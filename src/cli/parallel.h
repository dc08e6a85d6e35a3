// SPDX-License-Identifier: MIT
// Work over a numbered set of items on several threads, each item's result
// kept in its own place, so the output comes in order whatever the threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

namespace tovek::cli {

// The threads `jobs` asks for: 0 means every core.
inline unsigned ThreadsFor(unsigned jobs) {
  if (jobs != 0) return jobs;
  return std::max(1u, std::thread::hardware_concurrency());
}

// Runs `task` on `helpers` threads of a pool that lives for the program,
// and on the calling thread, and returns once every one is done with it.
// Starting threads for each chunk of a batch cost more than the chunk's I/O.
void RunOnHelpers(unsigned helpers, const std::function<void()>& task);

// The same in two halves: the helpers start on `task`, the caller does
// something else, then joins in with Finish. One task at a time.
void StartOnHelpers(unsigned helpers, const std::function<void()>* task);
void FinishOnHelpers();

// ParallelFor split in two: Begin starts the helpers on the items and
// returns; End runs the calling thread on what is left and waits. `work`
// must live until End.
template <typename Work>
class ParallelRun {
 public:
  ParallelRun(std::size_t count, unsigned jobs, Work& work)
      : count_(count), work_(work), take_([this] { Take(); }) {
    const std::size_t runs = (count_ + kRun - 1) / kRun;
    helpers_ = static_cast<unsigned>(std::min<std::size_t>(ThreadsFor(jobs), runs));
    helpers_ = helpers_ > 1 ? helpers_ - 1 : 0;
    if (helpers_ > 0) StartOnHelpers(helpers_, &take_);
  }
  void End() {
    Take();
    if (helpers_ > 0) FinishOnHelpers();
  }

 private:
  static constexpr std::size_t kRun = 16;
  void Take() {
    const std::size_t runs = (count_ + kRun - 1) / kRun;
    for (std::size_t run = next_++; run < runs; run = next_++) {
      const std::size_t end = std::min(count_, (run + 1) * kRun);
      for (std::size_t i = run * kRun; i < end; ++i) work_(i);
    }
  }
  std::size_t count_;
  Work& work_;
  std::atomic<std::size_t> next_{0};
  std::function<void()> take_;
  unsigned helpers_ = 0;
};

// Calls work(i) for every i below count, on up to `jobs` threads (0: every
// core, the calling one among them), in runs of a few items taken in turn,
// and returns when all are done.
template <typename Work>
void ParallelFor(std::size_t count, unsigned jobs, Work work) {
  constexpr std::size_t kRun = 16;  // items a thread takes at once
  const std::size_t runs = (count + kRun - 1) / kRun;
  const auto threads = static_cast<unsigned>(std::min<std::size_t>(ThreadsFor(jobs), runs));
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  const auto take = [&] {
    for (std::size_t run = next++; run < runs; run = next++) {
      const std::size_t end = std::min(count, (run + 1) * kRun);
      for (std::size_t i = run * kRun; i < end; ++i) work(i);
    }
  };
  RunOnHelpers(threads - 1, take);
}

}  // namespace tovek::cli
