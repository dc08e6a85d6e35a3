// SPDX-License-Identifier: MIT
// Entries by name and kind: every answer function finds each entry it asks
// for in its own form and asks for every entry its form has; a name or a
// kind a form lacks is a fault, never a wrong number; and one range
// refuses an entry, with its form's own words, wherever it is asked.
#include "questions/entries.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "planning/executor.h"
#include "questions/answer_request.h"
#include "questions/history_source.h"
#include "questions/request.h"
#include "render/render.h"

namespace tovek::questions {
namespace {

// Two small histories: results in 万円, and multiples of the stake, each
// with an edge and a loss.
class SampleHistories final : public HistorySource {
 public:
  OpenedHistory Open(const std::string& path) const override {
    const std::string text = path == "multiples" ? "1\n-1\n2\n-1\n1.5\n-1\n1\n" : "10\n-5\n8\n-6\n12\n-4\n";
    return std::shared_ptr<std::istream>(std::make_shared<std::istringstream>(text));
  }
};

// An entry's text for each name, chosen so that every form answers rather
// than refuses, and so reads every entry it has.
std::string SampleText(const Form& form, const EntryWords& entry) {
  static const std::map<std::string_view, std::string> kSamples{
      {"WIN_RATE", "60"},  {"WIN_AMOUNT", "10"}, {"LOSS_AMOUNT", "10"}, {"CAPITAL", "50"}, {"RATIO", "2"},
      {"BET_RATE", "5"},   {"THRESHOLD", "10"},  {"TARGET", "1"},       {"BETS", "100"},   {"WINS", "60"},
      {"HORIZON", "20"},   {"GOAL", "80"},       {"DRAWDOWN", "5"}};
  if (entry.kind.range == EntryRange::HistoryFile) {
    return TakesOption(form, "unit") ? "results" : "multiples";
  }
  return kSamples.at(entry.name);
}

std::vector<std::vector<std::string>> SampleTexts(const Form& form) {
  std::vector<std::string> texts;
  for (const EntryWords& entry : form.lead) texts.push_back(SampleText(form, entry));
  for (const EntryWords& entry : form.entries) texts.push_back(SampleText(form, entry));
  // A heatmap answers only over two ranges: its first two entries, at one
  // point each.
  if (form.question == Question::Heatmap) {
    for (std::size_t i = 0; i < 2; ++i) texts[i] += ":" + texts[i] + ":1";
  }
  std::vector<std::vector<std::string>> all{texts};
  for (std::size_t i = 0; i < form.lead.size(); ++i) {
    if (form.lead[i].OrEver()) {
      all.push_back(texts);
      all.back()[i] = "ever";
    }
  }
  return all;
}

std::string FormName(const Form& form, const std::vector<std::string>& texts) {
  std::string name = UsageLine(form);
  for (const std::string& text : texts) name += " " + text;
  return name;
}

TEST(FormEntries, EveryAnswerFunctionReadsEachEntryOfItsFormByName) {
  const SampleHistories histories;
  planning::SerialExecutor serial;
  for (const Form& form : Forms()) {
    if (form.output == FormOutput::Rows) continue;  // planned, not answered
    for (const std::vector<std::string>& texts : SampleTexts(form)) {
      Request request{&form, texts, StartingValues(form)};
      request.history_source = &histories;
      const Entries entries(form, request.entries);
      Answer answer = RefusalAnswer{};
      // Called bare: a name the form lacks must throw here, not become an
      // error answer that looks like the user's.
      ASSERT_NO_THROW(answer = form.answer(entries, request, serial)) << FormName(form, texts);
      const std::string_view kind = render::KindName(answer);
      EXPECT_TRUE(kind != "refusal" && kind != "error" && kind != "usage")
          << FormName(form, texts) << ": " << render::Sentence(answer);
      const std::size_t count = form.lead.size() + form.entries.size();
      EXPECT_EQ(entries.Asked(), (std::uint64_t{1} << count) - 1) << FormName(form, texts);
    }
  }
}

TEST(FormEntries, ANameOrKindTheFormLacksIsAFaultOfTheDescription) {
  const Form& page = PageForm(Model::FixedAmount);
  const std::vector<std::string> texts{"60", "10", "10", "200"};
  const Entries entries(page, texts);
  EXPECT_THROW(entries.Percent("TARGET"), std::logic_error);
  EXPECT_THROW(entries.Amount("WIN_RATE"), std::logic_error);  // a percent, not an amount
  EXPECT_THROW(entries.History("CAPITAL"), std::logic_error);
  EXPECT_EQ(entries.Capital("CAPITAL"), 200);
  EXPECT_EQ(entries.Text("LOSS_AMOUNT"), "10");
  const std::vector<std::string> short_texts{"60", "10", "10"};
  EXPECT_THROW(Entries(page, short_texts), std::logic_error);
}

Answer AskWords(const std::vector<std::string_view>& words) {
  static const SampleHistories histories;
  auto matched = MatchRequest(words, {}, Source::Arguments);
  if (const auto* usage = std::get_if<UsageAnswer>(&matched)) return *usage;
  Request& request = std::get<Request>(matched);
  request.history_source = &histories;
  planning::SerialExecutor serial;
  return AnswerRequest(request, serial);
}

// The same kind of entry is refused alike on every form that has it, each
// history after the page whose words it takes; a stake of the whole
// capital is a history's own, the page refusing it.
TEST(FormEntries, OneRangeAndOneRefusalForEachKind) {
  struct Case {
    std::vector<std::string_view> words;
    std::string_view refusal;  // empty: answered
  };
  const std::vector<Case> cases{
      {{"history", "results", "0"}, "資金の値が不正です"},
      {{"within", "20", "history", "results", "0"}, "資金の値が不正です"},
      {{"kelly", "history", "multiples", "0", "0"}, "資産の値が不正です"},
      {{"kelly", "history", "multiples", "50", "60"}, "破産条件が不正です"},
      {{"kelly", "history", "multiples", "50", "50"}, ""},
      {{"bet-rate", "history", "multiples", "50", "10", "100"}, "目標の破産確率が不正です"},
      {{"capital", "history", "results", "0"}, "目標の破産確率が不正です"},
      {{"capital", "fixed-amount", "60", "10", "10", "100"}, "目標の破産確率が不正です"},
      {{"bet-rate", "40", "2", "300", "50", "0"}, "目標の破産確率が不正です"},
      {{"stake", "history", "multiples", "100", "50", "10"}, "賭け率が不正です"},  // a loss of the whole stake
      {{"stake", "history", "multiples", "0", "50", "10"}, "賭け率が不正です"},
      {{"fixed-ratio", "40", "2", "100", "300", "50"}, "賭け率が不正です"},
      {{"drawdown", "0", "20", "history", "results", "50"}, "ピークからの下落が不正です"},
      {{"drawdown", "100", "20", "fixed-ratio", "40", "2", "5", "300", "50"}, "ピークからの下落が不正です"},
      {{"drawdown", "100", "20", "fixed-amount", "60", "10", "10", "200"}, ""},
      {{"fan", "0.5", "history", "results", "50"}, "賭けの回数が不正です"},
      {{"curve", "0", "fixed-amount", "60", "10", "10", "200"}, "賭けの回数が不正です"},
      {{"goal", "300", "1e19", "fixed-amount", "60", "10", "10", "200"}, "賭けの回数が不正です"},
      {{"doubt", "fixed-amount", "--win-rate", "100", "100", "10", "10", "200"}, ""},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string_view word : c.words) name += std::string(word) + " ";
    const Answer answer = AskWords(c.words);
    if (c.refusal.empty()) {
      EXPECT_NE(render::KindName(answer), "refusal") << name << render::Sentence(answer);
    } else {
      EXPECT_EQ(render::KindName(answer), "refusal") << name << render::Sentence(answer);
      EXPECT_EQ(render::Sentence(answer), c.refusal) << name;
    }
  }
}

}  // namespace
}  // namespace tovek::questions
