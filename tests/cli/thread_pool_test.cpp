// SPDX-License-Identifier: MIT
#include "cli/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tovek::cli {
namespace {

TEST(ThreadPool, EveryItemOnceOnSeveralThreads) {
  ThreadPool pool(4);
  std::vector<std::atomic<int>> seen(10000);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  pool.ForEach(seen.size(), [&](std::size_t i) {
    ++seen[i];
    const std::lock_guard lock(mutex);
    threads.insert(std::this_thread::get_id());
  });
  for (const auto& s : seen) EXPECT_EQ(s.load(), 1);
  EXPECT_LE(threads.size(), 4u);
}

// Work started from within the pool's work runs on its own thread: a
// batch of simulations never starts threads of threads.
TEST(ThreadPool, NestedWorkStaysOnItsThread) {
  ThreadPool pool(4);
  std::atomic<int> foreign{0};
  pool.ForEach(64, [&](std::size_t) {
    const std::thread::id outer = std::this_thread::get_id();
    pool.ForEach(16, [&](std::size_t) {
      if (std::this_thread::get_id() != outer) ++foreign;
    });
  });
  EXPECT_EQ(foreign.load(), 0);
}

// One batch line alone, a single simulation: the helpers are free, and
// its blocks use them.
TEST(ThreadPool, WorkTooSmallToShareLeavesTheHelpersToWhatItNests) {
  ThreadPool pool(4);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  const auto run = pool.Start(1, [&](std::size_t) {
    pool.ForEach(400, [&](std::size_t) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      const std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
    });
  });
  run->Wait();
  EXPECT_GT(threads.size(), 1u);
  EXPECT_LE(threads.size(), 4u);
}

// An exception travels to the caller once every item is done, and the
// pool serves the next work.
TEST(ThreadPool, AnExceptionReachesTheCaller) {
  ThreadPool pool(4);
  EXPECT_THROW(pool.ForEach(1000, [](std::size_t i) {
    if (i == 500) throw std::runtime_error("item 500");
  }), std::runtime_error);
  std::atomic<int> count{0};
  pool.ForEach(100, [&](std::size_t) { ++count; });
  EXPECT_EQ(count.load(), 100);
}

// Leaving early, by an exception of the caller's own, still joins: no
// helper goes on with work whose frame has gone.
TEST(ThreadPool, TheRunJoinsWhenTheCallerLeavesEarly) {
  ThreadPool pool(4);
  std::atomic<int> running{0}, after{0};
  try {
    std::vector<int> frame(1000, 1);
    const auto run = pool.Start(frame.size(), [&](std::size_t i) {
      ++running;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      frame[i] = 2;
      --running;
    });
    throw std::runtime_error("the caller fails");
  } catch (const std::runtime_error&) {
    after = running.load();
  }
  EXPECT_EQ(after.load(), 0);
}

}  // namespace
}  // namespace tovek::cli
