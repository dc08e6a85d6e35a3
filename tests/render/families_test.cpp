// SPDX-License-Identifier: MIT
// Each family's answers: every kind of answer gives one strict JSON object
// whose sentence is the very sentence the batch and the window show.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "planning/executor.h"
#include "questions/answer_request.h"
#include "questions/history_source.h"
#include "questions/request.h"
#include "render/json_writer.h"
#include "render/render.h"
#include "support/strict_json.h"

namespace tovek::render {
namespace {

using namespace questions;

// Histories by name, each a text.
class Histories final : public HistorySource {
 public:
  // The path is only a key into kTexts, so no file is opened. Each call builds a new stream over a
  // copy of the text, and a second question about yen.txt reads again from its first line.
  OpenedHistory Open(const std::string& path) const override {
    const auto found = kTexts.find(path);
    // A name outside kTexts is reported as an errno value, the same form a failed open of a real
    // file takes, so a misspelt name in a row shows up as an answer about the history and not as a
    // crash.
    if (found == kTexts.end()) return ENOENT;
    return std::shared_ptr<std::istream>(std::make_shared<std::istringstream>(found->second));
  }

 private:
  // Whole 円 in 万円 for the lattice; multiples of the stake for stake and
  // kelly; a history without an edge.
  inline static const std::map<std::string, std::string> kTexts{
      {"yen.txt", "1.25\n-1\n0.5\n-0.75\n2\nx 3\n"}, {"stake.txt", "2\n-1\n"}, {"flat.txt", "1\n-1\n-1\n"}};
};

// The words are views, so they must point at text that outlives the row; the string literals used
// here do. Option names stand without their leading dashes, as FindOption takes them.
struct Row {
  std::vector<std::string_view> words;
  std::vector<std::pair<std::string_view, std::optional<std::string_view>>> options;  // a flag without a value
};

// Matching and answering are two steps here because the history source has to be set on the
// request between them. Words that match no request never reach the second step.
Answer Asked(const Row& row) {
  std::vector<GivenOption> options;
  for (const auto& [name, value] : row.options) {
    options.push_back({FindOption(name), value ? std::optional<std::string>(*value) : std::nullopt});
  }
  // The match holds either a UsageAnswer or a Request. The usage answer is already a complete
  // Answer: "fixed-amount 60" lacks entries and returns here, before std::get, which would throw
  // on it.
  auto matched = MatchRequest(row.words, options, Source::Arguments);
  if (const auto* usage = std::get_if<UsageAnswer>(&matched)) return *usage;
  Request& request = std::get<Request>(matched);
  // The request keeps a bare pointer to the source. A static object keeps that pointer valid
  // however long the request or its answer is used.
  static const Histories histories;
  request.history_source = &histories;
  planning::SerialExecutor serial;
  return AnswerRequest(request, serial);
}

// The rows reach every kind of answer, so that a family's object cannot
// drift from its sentence unseen.
const std::vector<Row>& EveryKindOfAnswer() {
  // A new alternative of Answer needs a row here, or the count at the end of the first test falls
  // short. The yen.txt rows carry skip-bad because its last line, "x 3", is not a number. Rows
  // with the same words but other options, such as "within" with and without monte-carlo, are
  // separate rows because the options can change the kind of answer.
  static const std::vector<Row> rows{
      {{"fixed-amount", "60", "10", "10", "200"}, {}},
      {{"fixed-ratio", "40", "2", "100", "300", "50"}, {}},
      {{"fixed-amount", "abc", "10", "10", "200"}, {}},
      {{"fixed-amount", "60"}, {}},
      {{"capital", "fixed-amount", "60", "10", "10", "1"}, {}},
      {{"bet-rate", "40", "2", "300", "50", "1"}, {}},
      {{"kelly", "40", "2", "300", "50"}, {}},
      {{"kelly", "history", "stake.txt", "300", "50"}, {}},
      {{"doubt", "fixed-amount", "100", "60", "10", "10", "200"}, {}},
      {{"doubt", "fixed-ratio", "200", "45", "2", "5", "300", "50"}, {{"win-rate", {}}}},
      {{"within", "300", "fixed-amount", "80", "3", "10", "20"}, {}},
      {{"within", "300", "fixed-amount", "80", "3", "10", "20"}, {{"monte-carlo", {}}, {"paths", "500"}}},
      {{"curve", "300", "fixed-amount", "80", "3", "10", "20"}, {{"points", "4"}}},
      {{"goal", "300", "100", "fixed-amount", "60", "10", "10", "200"}, {}},
      {{"drawdown", "10", "300", "fixed-ratio", "45", "2", "5", "100", "50"}, {}},
      {{"drawdown", "5", "300", "fixed-amount", "55", "1", "1", "20"}, {{"monte-carlo", {}}, {"paths", "500"}}},
      {{"history", "yen.txt", "10"}, {{"skip-bad", {}}}},
      {{"history", "flat.txt", "10"}, {}},
      {{"stake", "history", "stake.txt", "5", "300", "50"}, {}},
      {{"doubt", "history", "yen.txt", "10", "1"}, {{"skip-bad", {}}, {"resamples", "200"}}},
      {{"fan", "30", "history", "yen.txt", "10"}, {{"skip-bad", {}}, {"paths", "500"}}},
      {{"within", "100", "history", "yen.txt", "10"}, {{"skip-bad", {}}}},
      {{"within", "100", "history", "yen.txt", "10"}, {{"skip-bad", {}}, {"monte-carlo", {}}, {"paths", "500"}}},
      {{"drawdown", "3", "100", "history", "yen.txt", "10"}, {{"skip-bad", {}}}},
      {{"drawdown", "3", "100", "history", "yen.txt", "10"}, {{"skip-bad", {}}, {"monte-carlo", {}}, {"paths", "500"}}},
      {{"heatmap", "fixed-amount", "50:60:5", "10", "10", "100:300:100"}, {}},
  };
  return rows;
}

// Labels a failure with the row's words. The options are left out, so two rows that differ only in
// them read alike, and the JSON printed after the label tells them apart.
std::string Words(const Row& row) {
  std::string text;
  for (std::string_view word : row.words) text += std::string(word) + " ";
  return text;
}

TEST(RenderFamilies, EachObjectIsStrictAndEndsWithItsOwnSentence) {
  // Holds variant indexes and not kind names, because several alternatives share the name "answer"
  // and would be counted once.
  std::set<std::size_t> kinds;
  for (const Row& row : EveryKindOfAnswer()) {
    const Answer answer = Asked(row);
    kinds.insert(answer.index());
    const std::string json = Json(answer);
    // Check returns an empty string for valid JSON and otherwise a description of the fault, which
    // the failure then prints.
    EXPECT_EQ(test::StrictJson::Check(json), "") << Words(row) << json;
    const std::string_view kind = KindName(answer);
    // With a start of 0, rfind can match only at the front, so this is a prefix test: "kind" must
    // be the first member.
    EXPECT_EQ(json.rfind("{\"kind\":" + JsonString(kind), 0), 0u) << Words(row) << json;
    if (kind == "answer") {
      const std::string ending = ",\"sentence\":" + JsonString(Sentence(answer)) + "}";
      // The subtraction below is unsigned. For an object shorter than its ending it would wrap
      // round and substr would throw, so the assertion has to come first; it ends the whole test,
      // not just this row.
      ASSERT_GE(json.size(), ending.size()) << Words(row);
      EXPECT_EQ(json.substr(json.size() - ending.size()), ending) << Words(row) << json;
    }
    EXPECT_EQ(BatchRow(answer), std::string(kind) + "\t" + Sentence(answer)) << Words(row);
  }
  // Each alternative reached adds one index, so the sizes agree only when every alternative of
  // Answer was produced by some row.
  EXPECT_EQ(kinds.size(), std::variant_size_v<Answer>) << "a kind of answer has no row";
}

// A bracket's object holds its numbers and text; the messages hold their
// own words.
TEST(RenderFamilies, ThePagesObjectsHoldTheirSentence) {
  const Answer bounds = Asked({{"fixed-ratio", "40", "2", "5", "300", "50"}, {}});
  EXPECT_NE(Json(bounds).find(",\"text\":" + JsonString(Sentence(bounds)) + "}"), std::string::npos) << Json(bounds);
  // One row each for a refusal, an error and a usage answer. The whole text is compared, so a
  // third member added to a message object fails here.
  for (const Row& row : {Row{{"fixed-ratio", "40", "2", "100", "300", "50"}, {}},
                         Row{{"fixed-amount", "abc", "10", "10", "200"}, {}}, Row{{"fixed-amount", "60"}, {}}}) {
    const Answer answer = Asked(row);
    EXPECT_EQ(Json(answer), "{\"kind\":" + JsonString(KindName(answer)) + ",\"message\":" +
                                JsonString(Sentence(answer)) + "}")
        << Words(row);
  }
}

}  // namespace
}  // namespace tovek::render
