// SPDX-License-Identifier: MIT
// Every question, asked on an executor that can be stopped: unstopped it
// answers to the last bit as on the plain executor; stopped from another
// thread, its long computation ends by Stopped, never as an answer or an
// error.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "questions/ask.h"
#include "questions/executor.h"

namespace tovek::questions {
namespace {

struct Question {
  const char* name;
  std::vector<std::string> words;  // "@" names the history below
  std::vector<std::pair<std::string, std::string>> options;
};

const std::string& HistoryFile() {
  static const std::string file = [] {
    const std::string path = ::testing::TempDir() + "stopped_answer_history.txt";
    std::ofstream out(path);
    for (const char* figure : {"1000", "-1000", "-1000", "2000", "1500", "-500", "-1000"}) out << figure << '\n';
    return path;
  }();
  return file;
}

Request RequestOf(const Question& q) {
  std::vector<std::string> words = q.words;
  for (std::string& word : words) {
    if (word == "@") word = HistoryFile();
  }
  const std::vector<std::string_view> views(words.begin(), words.end());
  std::vector<GivenOption> options;
  for (const auto& [name, value] : q.options) {
    options.push_back(Option(name, value.empty() ? std::nullopt : std::optional(value)));
  }
  auto matched = MatchRequest(views, options, Source::Arguments);
  if (const auto* usage = std::get_if<UsageAnswer>(&matched)) {
    throw std::invalid_argument(std::string(q.name) + ": " + usage->reason);
  }
  Request request = std::get<Request>(matched);
  request.history_source = &TestHistories();
  return request;
}

TEST(StoppableQuestions, AnUnsetSignalChangesNoAnswer) {
  const std::vector<Question> questions{
      {"within", {"within", "300", "fixed-amount", "80", "0.3", "1", "2"}, {}},
      {"within by hitting times", {"within", "3000", "fixed-amount", "50", "10", "10", "200"}, {}},
      {"within simulated", {"within", "300", "fixed-amount", "80", "0.3", "1", "2"},
       {{"monte-carlo", ""}, {"paths", "20000"}}},
      {"curve", {"curve", "40", "fixed-ratio", "60", "1", "20", "100", "64"}, {}},
      {"goal", {"goal", "2.9", "ever", "fixed-amount", "80", "0.3", "1", "2"}, {}},
      {"drawdown", {"drawdown", "10", "100", "fixed-amount", "55", "1.2", "1", "20"}, {}},
      {"drawdown simulated", {"drawdown", "10", "100", "fixed-amount", "55", "1.2", "1", "20"},
       {{"monte-carlo", ""}, {"paths", "5000"}}},
      {"doubt", {"doubt", "fixed-amount", "1000", "600", "1", "1", "20"}, {}},
      {"history within", {"within", "30", "history", "@", "0.3"}, {{"unit", "円"}}},
      {"history drawdown", {"drawdown", "0.2", "30", "history", "@", "0.3"}, {{"unit", "円"}}},
      {"history fan", {"fan", "30", "history", "@", "0.3"}, {{"unit", "円"}, {"paths", "5000"}}},
      {"history doubt", {"doubt", "history", "@", "0.3", "1"}, {{"unit", "円"}}},
  };
  const StopSignal unset;
  for (const Question& q : questions) {
    const Request request = RequestOf(q);
    SerialExecutor plain;
    SerialExecutor blocks;
    StoppableExecutor stoppable(blocks, unset);
    const Answer answer = AnswerRequest(request, plain);
    EXPECT_NE(render::KindName(answer), "error") << q.name << ": " << render::Sentence(answer);
    EXPECT_EQ(render::Json(answer), render::Json(AnswerRequest(request, stoppable))) << q.name;
  }
}

TEST(StoppableQuestions, ALongComputationStoppedFromAnotherThreadEndsStopped) {
  // Each would run for minutes: no drift, 10^9 bets, work for all of them.
  const std::vector<std::pair<std::string, std::string>> work{{"work", "1000000000000"}};
  const std::vector<std::pair<std::string, std::string>> history_work{{"unit", "円"}, {"work", "1000000000000"}};
  const std::vector<Question> questions{
      {"within", {"within", "1000000000", "fixed-amount", "41.176", "10", "7", "200"}, work},
      {"goal", {"goal", "100000000", "ever", "fixed-amount", "41.176", "10", "7", "200"}, work},
      {"drawdown", {"drawdown", "100", "1000000000", "fixed-amount", "41.176", "10", "7", "200"}, work},
      // Seeded so that one of its paths survives: with the default seed every
      // path of this walk without drift is ruined within 70 ms, which a stop
      // may miss; with seed 2 one walks the whole budget, 10 s.
      {"within simulated", {"within", "1000000000", "fixed-amount", "50", "10", "10", "200"},
       {{"monte-carlo", ""}, {"paths", "100"}, {"budget", "1000000000"}, {"seed", "2"}}},
      {"history within", {"within", "1000000000", "history", "@", "0.3"}, history_work},
      {"history drawdown", {"drawdown", "0.2", "1000000000", "history", "@", "0.3"}, history_work},
  };
  for (const Question& q : questions) {
    const Request request = RequestOf(q);
    StopSignal signal;
    bool stopped = false;
    std::thread computation([&] {
      SerialExecutor blocks;
      StoppableExecutor executor(blocks, signal);
      try {
        const Answer answer = AnswerRequest(request, executor);
        ADD_FAILURE() << q.name << " ended with an answer: " << render::Sentence(answer);
      } catch (const Stopped&) {
        stopped = true;
      }
    });
    // A stop asked before the computation reaches its loops still stops it
    // at their first look: the signal stays set. The shortest here, history
    // within, runs 0.2 s to its end.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    signal.Request();
    computation.join();
    EXPECT_TRUE(stopped) << q.name;
  }
}

}  // namespace
}  // namespace tovek::questions
