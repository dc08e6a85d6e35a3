// SPDX-License-Identifier: MIT
// The planner's answers without its window: the command line it opens on,
// and which entries a refusal is shown beside.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "planner/history_answers.h"
#include "planner/history_files.h"
#include "planner/planner_answers.h"
#include "planner/planner_command_line.h"

namespace tovek::planner {
namespace {

using questions::Model;

struct ArgumentsCase {
  std::vector<std::string_view> args;
  PlannerMode mode;
  std::optional<Model> model;
  std::vector<std::string> entries;
};

TEST(PlannerCommandLine, ReadsTheModelAndItsFirstEntries) {
  const std::vector<ArgumentsCase> cases = {
      {{}, PlannerMode::Window, std::nullopt, {}},
      {{"fixed-amount", "60", "10", "10", "200"}, PlannerMode::Window, Model::FixedAmount, {"60", "10", "10", "200"}},
      {{"fixed-ratio", "40", "2"}, PlannerMode::Window, Model::FixedRatio, {"40", "2"}},
      {{"history", "trades.csv"}, PlannerMode::Window, Model::History, {"trades.csv"}},
      {{"定率"}, PlannerMode::Window, Model::FixedRatio, {}},
      // An entry may look like an option once the model is named, or after "--".
      {{"fixed-amount", "-5", "10"}, PlannerMode::Window, Model::FixedAmount, {"-5", "10"}},
      {{"--", "fixed-amount", "--5"}, PlannerMode::Window, Model::FixedAmount, {"--5"}},
      {{"fixed-amount", "60", "--help"}, PlannerMode::Help, std::nullopt, {}},
      {{"--version"}, PlannerMode::Version, std::nullopt, {}},
      {{"-h"}, PlannerMode::Help, std::nullopt, {}},
  };
  for (const ArgumentsCase& c : cases) {
    const auto read = ReadPlannerArguments(c.args);
    const auto* request = std::get_if<PlannerRequest>(&read);
    ASSERT_NE(request, nullptr) << (c.args.empty() ? "(none)" : c.args.front());
    EXPECT_EQ(request->mode, c.mode);
    EXPECT_EQ(request->model, c.model);
    EXPECT_EQ(request->entries, c.entries);
  }
}

TEST(PlannerCommandLine, RefusesAnUnknownModelAnOptionAndTooManyEntries) {
  const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
      {{"fixed"}, "モデル「fixed」はありません（fixed-amount、fixed-ratio、historyのどれか）"},
      {{"--json"}, "オプション「--json」はありません"},
      {{"fixed-amount", "1", "2", "3", "4", "5"}, "fixed-amountの入力は4つまでですが、5つあります"},
      {{"history", "a", "b", "c"}, "historyの入力は2つまでですが、3つあります"},
  };
  for (const auto& [args, reason] : cases) {
    const auto read = ReadPlannerArguments(args);
    const auto* wrong = std::get_if<PlannerUsageError>(&read);
    ASSERT_NE(wrong, nullptr) << args.front();
    EXPECT_EQ(wrong->reason, reason);
  }
}

TEST(PlannerCommandLine, HelpNamesEveryModelWithTheDescriptionsLabels) {
  const std::string help = PlannerHelpText();
  EXPECT_NE(help.find("tovek-planner fixed-amount 勝率 勝ち 負け 資金\n"), std::string::npos) << help;
  EXPECT_NE(help.find("tovek-planner fixed-ratio 勝率 利益/損失 賭け率 資金 破産基準\n"), std::string::npos);
  EXPECT_NE(help.find("tovek-planner history 取引の記録 資金\n"), std::string::npos);
}

struct RefusalCase {
  Model model;
  std::vector<std::string> entries;
  std::vector<std::string> accepted;
  std::string message;
  std::vector<std::size_t> refused;
};

class PlannerAnswers : public testing::Test {
 protected:
  Shown Page(Model model, const std::vector<std::string>& entries, const std::vector<std::string>& accepted) {
    return PageRuin(model, entries, accepted, AnswerContext{files_, serial_});
  }
  HistoryFiles files_;
  planning::SerialExecutor serial_;
};

// Each entry the page refuses is found, alone or among others, and an
// entry typed as before is never blamed.
TEST_F(PlannerAnswers, ARefusalIsBesideTheEntriesThatBringItAbout) {
  const std::vector<std::string> amount{"60", "10", "10", "200"};
  const std::vector<std::string> ratio{"40", "2", "5", "300", "50"};
  const std::vector<RefusalCase> cases = {
      {Model::FixedAmount, {"0", "10", "10", "200"}, amount, "勝率の値が不正です", {0}},
      {Model::FixedAmount, {"60", "10", "0", "200"}, amount, "利益・損失の値が不正です", {2}},
      {Model::FixedAmount, {"60", "-1", "0", "200"}, amount, "利益・損失の値が不正です", {1, 2}},
      {Model::FixedAmount, {"60", "10", "10", "-3"}, amount, "資金の値が不正です", {3}},
      // The first refusal the page meets is the one shown, beside its entry only.
      {Model::FixedAmount, {"0", "10", "10", "-3"}, amount, "勝率の値が不正です", {0}},
      {Model::FixedAmount, {"60", "abc", "10", "200"}, amount, "'abc' is not a valid floating point value.", {1}},
      {Model::FixedRatio, {"40", "2", "100", "300", "50"}, ratio, "賭け率が不正です", {2}},
      // The threshold above the capital: the capital was typed last.
      {Model::FixedRatio, {"40", "2", "5", "40", "50"}, ratio, "破産条件が不正です", {3}},
      // Entries that refuse only together are all blamed.
      {Model::FixedRatio, {"40", "2", "5", "40", "45"}, {"40", "2", "5", "300", "30"}, "破産条件が不正です",
       {3, 4}},
  };
  for (const RefusalCase& c : cases) {
    const Shown shown = Page(c.model, c.entries, c.accepted);
    EXPECT_FALSE(shown.answered) << c.message;
    EXPECT_EQ(shown.sentence, c.message);
    EXPECT_EQ(shown.refused, c.refused) << c.message;
  }
}

TEST_F(PlannerAnswers, AnAnswerBlamesNoEntry) {
  const Shown shown = Page(Model::FixedAmount, {"60", "10", "10", "200"}, {"1", "1", "1", "1"});
  EXPECT_TRUE(shown.answered);
  EXPECT_EQ(shown.sentence, "0.020％＜破産確率≦0.030％");
  EXPECT_TRUE(shown.refused.empty());
}

// Near break-even the page's bisection leaves its bracket off the true
// probability; the true bracket is tovek-calc's true_ever.
TEST_F(PlannerAnswers, TheTrueBracketIsTheRefinedOne) {
  const AnswerContext context{files_, serial_};
  EXPECT_EQ(TrueRuin(Model::FixedAmount, std::vector<std::string>{"60", "10", "10", "200"}, context).sentence, "0.020％＜破産確率≦0.030％");
  const std::vector<std::string> near{"50.000001", "1", "1", "100000000"};
  EXPECT_EQ(Page(Model::FixedAmount, near, near).sentence, "0.687％＜破産確率≦0.687％");
  EXPECT_EQ(TrueRuin(Model::FixedAmount, near, context).sentence, "1.832％＜破産確率≦1.832％");
  const Shown refused = TrueRuin(Model::FixedRatio, std::vector<std::string>{"40", "2", "5", "300", "500"}, context);
  EXPECT_FALSE(refused.answered);
  EXPECT_EQ(refused.sentence, "破産条件が不正です");
}

TEST_F(PlannerAnswers, AHistoryIsReadFromItsFile) {
  const std::string path = testing::TempDir() + "planner_history.txt";
  std::ofstream(path) << "10\n-5\n3\n-2\n";
  const Shown shown = Page(Model::History, {path, "100"}, {path, "100"});
  EXPECT_TRUE(shown.answered);
  EXPECT_EQ(shown.sentence, "取引4件、平均1.5万円、最大の損失5万円、資金100万円：0.002％＜破産確率≦0.003％");
  const Shown missing = Page(Model::History, {path + ".gone", "100"}, {path, "100"});
  EXPECT_FALSE(missing.answered);
  EXPECT_EQ(missing.refused, std::vector<std::size_t>{0});
  EXPECT_EQ(missing.sentence.rfind("cannot read '", 0), 0u) << missing.sentence;
}

struct HistoryRefusalCase {
  std::string name;
  std::string file;
  std::string capital;
  std::vector<std::string> accepted;  // the file and capital last answered for
  std::string message;                // tovek-calc's message, or how it begins
  std::vector<std::size_t> refused;
};

// The history's refusal is blamed by the page's rule, on its file and
// capital: the capital checked first keeps its message beside 資金 when a
// missing file is opened after it, and a refusal with nothing typed anew
// stands beside the file, never beside no entry.
TEST_F(PlannerAnswers, AHistorysRefusalIsBesideTheEntryThatBringsItAbout) {
  const std::string good = testing::TempDir() + "planner_history_good.txt";
  const std::string other = testing::TempDir() + "planner_history_other.txt";
  const std::string vanished = testing::TempDir() + "planner_history_vanished.txt";
  const std::string gone = testing::TempDir() + "planner_history_never.txt";
  for (const std::string& path : {good, other, vanished}) std::ofstream(path) << "10\n-5\n3\n-2\n";
  std::remove(gone.c_str());
  const auto ruin = [&](const std::string& file, const std::string& capital, const std::vector<std::string>& accepted) {
    HistoryReading reading;
    reading.path = file;
    reading.capital = capital;
    return HistoryRuin(reading, accepted, files_, serial_);
  };
  ASSERT_TRUE(ruin(vanished, "100", {vanished, "100"}).answered);
  ASSERT_EQ(std::remove(vanished.c_str()), 0);
  const std::string capital = "資金の値が不正です";
  const std::string unread = "cannot read '";
  const std::vector<HistoryRefusalCase> cases = {
      {"capital refused, then a missing file", gone, "-1", {good, "100"}, capital, {1}},
      {"a missing file, the capital good", gone, "100", {good, "100"}, unread + gone + "'", {0}},
      {"both changed, the file at fault", gone, "50", {good, "100"}, unread + gone + "'", {0}},
      {"both changed, the capital at fault", other, "-1", {good, "100"}, capital, {1}},
      {"nothing changed, the file vanished", vanished, "100", {vanished, "100"}, unread + vanished + "'", {0}},
      {"first open of a missing file", gone, "200", {"", "200"}, unread + gone + "'", {0}},
      {"accepted entries of another form", gone, "100", {}, unread + gone + "'", {0}},
  };
  for (const HistoryRefusalCase& c : cases) {
    const Shown shown = ruin(c.file, c.capital, c.accepted);
    EXPECT_FALSE(shown.answered) << c.name;
    EXPECT_EQ(shown.sentence.substr(0, c.message.size()), c.message) << c.name << ": " << shown.sentence;
    EXPECT_EQ(shown.refused, c.refused) << c.name;
  }
}

}  // namespace
}  // namespace tovek::planner
