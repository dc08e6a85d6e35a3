// SPDX-License-Identifier: MIT
// The question layer reads a history only through the stream the program
// hands it: what is handed is what is read, a failure to open or to read
// keeps its system reason, and a batch opens each way of reading once.
#include "questions/history_source.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "planning/executor.h"
#include "questions/answer_request.h"
#include "questions/history_cache.h"
#include "questions/request.h"

namespace tovek::questions {
namespace {

// Streams by name, each a text; a name it does not hold fails to open with
// `missing`. It counts what it opens.
class StreamSource final : public HistorySource {
 public:
  explicit StreamSource(std::map<std::string, std::string> texts, int missing = ENOENT)
      : texts_(std::move(texts)), missing_(missing) {}

  OpenedHistory Open(const std::string& path) const override {
    ++opens;
    const auto found = texts_.find(path);
    if (found == texts_.end()) return missing_;
    return std::shared_ptr<std::istream>(std::make_shared<std::istringstream>(found->second));
  }

  mutable int opens = 0;

 private:
  std::map<std::string, std::string> texts_;
  int missing_;
};

// A stream whose first read fails as a file's does when read(2) fails.
class FailingBuffer final : public std::streambuf {
 protected:
  int_type underflow() override {
    errno = EISDIR;
    throw std::ios_base::failure("basic_filebuf::underflow error reading the file");
  }
};

class FailingSource final : public HistorySource {
 public:
  OpenedHistory Open(const std::string&) const override {
    struct Failing : std::istream {
      Failing() : std::istream(&buffer) {}
      FailingBuffer buffer;
    };
    return std::shared_ptr<std::istream>(std::make_shared<Failing>());
  }
};

Answer Asked(const std::vector<std::string_view>& words, const HistorySource& source) {
  auto matched = MatchRequest(words, {}, Source::Arguments);
  if (const auto* usage = std::get_if<UsageAnswer>(&matched)) return *usage;
  Request& request = std::get<Request>(matched);
  request.history_source = &source;
  planning::SerialExecutor serial;
  return AnswerRequest(request, serial);
}

Answer BatchLine(const std::vector<std::string_view>& fields, const HistorySource& source, HistoryCache& cache) {
  auto matched = MatchBatchFields(fields);
  if (const auto* usage = std::get_if<UsageAnswer>(&matched)) return *usage;
  Request& request = std::get<Request>(matched);
  request.history_source = &source;
  request.histories = &cache;
  planning::SerialExecutor serial;
  return AnswerRequest(request, serial);
}

TEST(HistorySource, WhatIsHandedIsWhatIsRead) {
  const StreamSource source({{"trades.csv", "2\n-1\n2\n"}, {"bad.csv", "2\nabc\n"}});
  const Answer answer = Asked({"history", "trades.csv", "3"}, source);
  const auto* history = std::get_if<HistoryAnswer>(&answer);
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->trades, 3u);
  EXPECT_EQ(source.opens, 1);
  // The history's own fault is named by its path, and is no input failure.
  const Answer bad = Asked({"history", "bad.csv", "3"}, source);
  const auto* error = std::get_if<ErrorAnswer>(&bad);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message.rfind("bad.csv: line 2", 0), 0u) << error->message;
  EXPECT_FALSE(error->input_failed);
}

// What could not be opened or read fails the input, in the system's words,
// on every question of a history.
TEST(HistorySource, AFailedOpenOrReadKeepsItsReason) {
  struct Case {
    std::vector<std::string_view> words;
    int missing;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"history", "gone.csv", "3"}, ENOENT, "cannot read 'gone.csv': No such file or directory"},
      {{"history", "-", "3"}, EBADF, "cannot read standard input: Bad file descriptor"},
      {{"capital", "history", "/", "1"}, EISDIR, "cannot read '/': Is a directory"},
      {{"within", "10", "history", "gone.csv", "3"}, EACCES, "cannot read 'gone.csv': Permission denied"},
  };
  for (const Case& c : cases) {
    const StreamSource source({}, c.missing);
    const Answer answer = Asked(c.words, source);
    const auto* error = std::get_if<ErrorAnswer>(&answer);
    ASSERT_NE(error, nullptr) << c.message;
    EXPECT_EQ(error->message, c.message);
    EXPECT_TRUE(error->input_failed) << c.message;
  }
  const Answer failed = Asked({"history", "dir.csv", "3"}, FailingSource());
  const auto* error = std::get_if<ErrorAnswer>(&failed);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message, "cannot read 'dir.csv': Is a directory");
  EXPECT_TRUE(error->input_failed);
}

// A batch opens a file once for each way of reading it, and never its own
// input.
TEST(HistorySource, ABatchOpensEachWayOfReadingOnce) {
  const StreamSource source(std::map<std::string, std::string>{{"t.csv", "2\n-1\n"}});
  HistoryCache cache;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(std::holds_alternative<HistoryAnswer>(BatchLine({"history", "t.csv", "3"}, source, cache)));
  }
  EXPECT_TRUE(std::holds_alternative<HistoryAnswer>(BatchLine({"history", "t.csv", "3", "--skip-bad"}, source, cache)));
  EXPECT_TRUE(std::holds_alternative<ErrorAnswer>(BatchLine({"history", "gone.csv", "3"}, source, cache)));
  EXPECT_TRUE(std::holds_alternative<ErrorAnswer>(BatchLine({"history", "gone.csv", "3"}, source, cache)));
  EXPECT_EQ(source.opens, 3);
  const Answer own = BatchLine({"history", "-", "3"}, source, cache);
  const auto* usage = std::get_if<UsageAnswer>(&own);
  ASSERT_NE(usage, nullptr);
  EXPECT_EQ(usage->reason, "a batch line names a history file: '-' is the batch's own input");
  EXPECT_EQ(source.opens, 3);
}

}  // namespace
}  // namespace tovek::questions
