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
// and returns once every one of them is done with it. Starting threads for
// each chunk of a batch cost more than the chunk's I/O.
void RunOnHelpers(unsigned helpers, const std::function<void()>& task);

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
