// SPDX-License-Identifier: MIT
// A batch's histories: one read for each file and its reading options,
// however many lines and threads ask for it at once.
#include "questions/history_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tovek::questions {
namespace {

TEST(HistoryCache, EachKeyIsReadOnceWhoeverAsks) {
  HistoryCache cache;
  std::atomic<int> reads{0};
  const auto read = [&reads](std::uint64_t skipped) {
    return [&reads, skipped] {
      ++reads;
      // Long enough that the other threads ask while it reads.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return HistoryReadOrStop{HistoryRead{{}, {.count = skipped}}};
    };
  };
  std::vector<std::jthread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      const std::string key = t % 2 == 0 ? "a.csv" : "b.csv";
      const auto got = cache.Find(key, read(t % 2 == 0 ? 1 : 2));
      if (std::get<HistoryRead>(*got).skipped.count != (t % 2 == 0 ? 1u : 2u)) ++wrong;
    });
  }
  threads.clear();
  EXPECT_EQ(reads.load(), 2);
  EXPECT_EQ(cache.Reads(), 2u);
  EXPECT_EQ(wrong.load(), 0);
}

// A file that cannot be read is every asking line's error, read once too.
TEST(HistoryCache, AFailedReadIsKeptAsItsAnswer) {
  HistoryCache cache;
  int reads = 0;
  const auto failing = [&reads] {
    ++reads;
    return HistoryReadOrStop{Answer{ErrorAnswer{"cannot read 'x.csv': No such file or directory", {}}}};
  };
  for (int i = 0; i < 3; ++i) {
    const auto got = cache.Find("x.csv", failing);
    const auto* answer = std::get_if<Answer>(got.get());
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(std::get<ErrorAnswer>(*answer).message, "cannot read 'x.csv': No such file or directory");
  }
  EXPECT_EQ(reads, 1);
}

}  // namespace
}  // namespace tovek::questions
