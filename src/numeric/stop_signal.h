// SPDX-License-Identifier: MIT
// A computation asked to stop before its end: the program that asked sets
// the signal from any thread, and the long loops of the mathematics look at
// it every so many state updates and end by throwing Stopped, which is no
// answer and never shown as one.
#pragma once

#include <atomic>
#include <cstdint>

namespace tovek::numeric {

class StopSignal {
 public:
  void Request() { requested_.store(true, std::memory_order_relaxed); }
  bool Requested() const { return requested_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> requested_{false};
};

// What a stopped computation throws: not a std::exception, so that no
// handler of errors takes it for one and writes it as an answer.
struct Stopped {};

// A loop's look at the signal, every kStopPollUpdates state updates or so:
// a few microseconds of work between looks, one addition and one comparison
// for each.
inline constexpr std::uint64_t kStopPollUpdates = std::uint64_t{1} << 14;

class StopPoll {
 public:
  explicit StopPoll(const StopSignal* signal) : signal_(signal) {}

  // Counts `updates` more, and throws Stopped when the signal is set and
  // enough were counted since the last look.
  void After(std::uint64_t updates) {
    since_ += updates;
    if (since_ < kStopPollUpdates) return;
    since_ = 0;
    Look();
  }

  // Throws Stopped when the signal is set, at once.
  void Look() const {
    if (signal_ != nullptr && signal_->Requested()) throw Stopped{};
  }

 private:
  const StopSignal* signal_;
  std::uint64_t since_ = 0;
};

}  // namespace tovek::numeric
