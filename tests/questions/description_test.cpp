// SPDX-License-Identifier: MIT
// The description itself: every form can be told apart by its words, and
// every option it names exists.
#include "questions/description.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "questions/entry_words.h"
#include "questions/request.h"

namespace tovek::questions {
namespace {

TEST(Description, EveryFormIsFoundByItsOwnWords) {
  for (const Form& form : Forms()) {
    std::vector<std::string> owned = {std::string(form.command)};
    for (std::size_t i = 0; i < form.lead.size(); ++i) owned.push_back("1");
    if (form.model_word) owned.emplace_back(ModelName(form.model));
    for (std::size_t i = 0; i < form.entries.size(); ++i) owned.push_back("1");
    const std::vector<std::string_view> words(owned.begin(), owned.end());
    const auto matched = MatchRequest(words, {}, Source::Arguments);
    ASSERT_TRUE(std::holds_alternative<Request>(matched)) << UsageLine(form);
    EXPECT_EQ(std::get<Request>(matched).form, &form) << UsageLine(form);
  }
}

// The options every form takes are described options, and each form's
// request takes them beside its own.
TEST(Description, EveryFormTakesTheCommonOptions) {
  ASSERT_FALSE(EveryFormsOptions().empty());
  for (const std::string_view name : EveryFormsOptions()) {
    const OptionDescription* option = FindOption(name);
    ASSERT_NE(option, nullptr) << name;
    for (const Form& form : Forms()) {
      EXPECT_TRUE(TakesOption(form, name)) << UsageLine(form);
      std::vector<std::string> owned = {std::string(form.command)};
      for (std::size_t i = 0; i < form.lead.size(); ++i) owned.push_back("1");
      if (form.model_word) owned.emplace_back(ModelName(form.model));
      for (std::size_t i = 0; i < form.entries.size(); ++i) owned.push_back("1");
      const std::vector<std::string_view> words(owned.begin(), owned.end());
      const std::vector<GivenOption> given = {{option, std::nullopt}};
      const auto matched = MatchRequest(words, given, Source::Arguments);
      EXPECT_TRUE(std::holds_alternative<Request>(matched)) << UsageLine(form) << " --" << name;
    }
  }
  EXPECT_FALSE(EveryFormTakes("plot"));
  EXPECT_FALSE(TakesOption(Forms()[0], "plot"));
}

// "ever" in place of a form's horizon: matched where the horizon's kind
// allows it, and else refused alike by every form, by the entry's kind
// whatever its name.
TEST(Description, EverIsAHorizonOnlyWhereItsKindAllowsIt) {
  std::size_t ever_taken = 0, ever_refused = 0;
  for (const Form& form : Forms()) {
    for (std::size_t at = 0; at < form.lead.size(); ++at) {
      const EntryWords& entry = form.lead[at];
      if (entry.name == "HORIZON") {
        EXPECT_TRUE(entry.kind == entry_words::kHorizonOrEverKind || entry.kind == entry_words::kBetCountKind)
            << UsageLine(form);
      }
      std::vector<std::string> owned = {std::string(form.command)};
      for (std::size_t i = 0; i < form.lead.size(); ++i) owned.push_back(i == at ? "ever" : "1");
      if (form.model_word) owned.emplace_back(ModelName(form.model));
      for (std::size_t i = 0; i < form.entries.size(); ++i) owned.push_back("1");
      const std::vector<std::string_view> words(owned.begin(), owned.end());
      const auto matched = MatchRequest(words, {}, Source::Arguments);
      if (entry.OrEver()) {
        ++ever_taken;
        EXPECT_TRUE(std::holds_alternative<Request>(matched)) << UsageLine(form);
      } else if (entry.kind == entry_words::kBetCountKind) {
        ++ever_refused;
        ASSERT_TRUE(std::holds_alternative<UsageAnswer>(matched)) << UsageLine(form);
        EXPECT_EQ(std::get<UsageAnswer>(matched).reason,
                  std::string(form.command) + " takes a " + std::string(entry.name) + " of whole bets, not ever");
      } else {
        // Another entry's "ever" is a text that is not a number, refused
        // when it is read, as any other.
        EXPECT_TRUE(std::holds_alternative<Request>(matched)) << UsageLine(form);
      }
    }
  }
  // within and goal of the two pages and within of a history take ever;
  // curve and drawdown of the pages, fan and drawdown of a history do not.
  EXPECT_EQ(ever_taken, 5u);
  EXPECT_EQ(ever_refused, 6u);
}

TEST(Description, OptionsAreKnownAndUsageLinesDiffer) {
  std::set<std::string> lines;
  for (const Form& form : Forms()) {
    for (const std::string_view name : form.options) EXPECT_NE(FindOption(name), nullptr) << name;
    EXPECT_TRUE(lines.insert(UsageLine(form)).second) << UsageLine(form);
  }
  EXPECT_EQ(UsageLine(Forms()[8]),
            "tovek-calc within HORIZON|ever fixed-amount WIN_RATE WIN_AMOUNT LOSS_AMOUNT CAPITAL "
            "[--work W] [--monte-carlo] [--paths M] [--seed S] [--budget B] [--jobs N]");
}

// The page's entries carry the window's own labels, in the window's order.
TEST(Description, PageEntriesInTheWindowsWords) {
  std::string amount, ratio;
  for (const EntryWords& e : PageEntries(Model::FixedAmount)) amount += std::string(e.label) + "/";
  for (const EntryWords& e : PageEntries(Model::FixedRatio)) ratio += std::string(e.label) + "|";
  EXPECT_EQ(amount, "勝率/勝ち/負け/資金/");
  EXPECT_EQ(ratio, "勝率|利益/損失|賭け率|資金|破産基準|");
  EXPECT_EQ(CommandList(true),
            "fixed-amount, fixed-ratio, capital, bet-rate, kelly, doubt, within, curve, goal, drawdown, history, fan or "
            "stake");
}

}  // namespace
}  // namespace tovek::questions
