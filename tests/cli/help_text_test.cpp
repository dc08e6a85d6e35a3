// SPDX-License-Identifier: MIT
// The usage's lines about options that are no form's own, drawn from the
// description: what every form takes, and what a batch takes; and the
// options --help names in its prose, each one the description has.
#include "cli/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "questions/description.h"

namespace {

using tovek::cli::HelpText;
using tovek::cli::UsageText;
using tovek::questions::OptionDescription;

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The options every form takes are those whose description says what they
// make of an answer, and the usage says each in those words.
TEST(UsageText, SaysWhatEveryFormTakesFromTheDescription) {
  const std::string usage = UsageText();
  std::vector<std::string_view> said;
  for (const OptionDescription& option : tovek::questions::Options()) {
    if (option.in_every_form.empty()) continue;
    said.push_back(option.name);
    const std::string line =
        "\nAny form takes --" + std::string(option.name) + " for " + std::string(option.in_every_form) + ".\n";
    EXPECT_EQ(Count(usage, line), 1u) << line;
  }
  const auto every = tovek::questions::EveryFormsOptions();
  EXPECT_EQ(said, std::vector<std::string_view>(every.begin(), every.end()));
  EXPECT_EQ(Count(usage, "Any form takes"), said.size());
  EXPECT_TRUE(usage.ends_with("\nAny form takes --json for one JSON object instead of the sentence.\n")) << usage;
}

// A batch's line lists the program's own options, each as a usage line
// gives it, and no option of one request.
TEST(UsageText, TheBatchLineListsTheProgramsOptions) {
  const std::string usage = UsageText();
  const std::size_t start = usage.find("       tovek-calc --batch");
  ASSERT_NE(start, std::string::npos) << usage;
  const std::string line = usage.substr(start, usage.find('\n', start) - start);
  EXPECT_EQ(line, "       tovek-calc --batch [--json] [--jobs N]");
  for (const OptionDescription& option : tovek::questions::Options()) {
    const bool listed = line.find("[--" + std::string(option.name) + "]") != std::string::npos ||
                        line.find("[--" + std::string(option.name) + " ") != std::string::npos;
    EXPECT_EQ(listed, option.program_wide) << option.name;
  }
}

// Each "--word" of the usage and of --help: an option of the description,
// a mode of the program (those an unknown command is told to expect), or
// one of the two examples the rules give, a batch line's --name=VALUE and
// the entry "--5". An option renamed in the description and still named
// the old way anywhere in help fails here.
TEST(HelpText, NamesOnlyOptionsAndModesTheProgramHas) {
  std::set<std::string> modes;
  const std::string expected = tovek::questions::CommandLineWords();
  for (std::size_t at = expected.find("--"); at != std::string::npos; at = expected.find("--", at + 2)) {
    modes.insert(expected.substr(at + 2, expected.find_first_of(", ", at) - at - 2));
  }
  ASSERT_EQ(modes, (std::set<std::string>{"batch", "help", "version"})) << expected;
  const std::set<std::string> examples{"name", "5"};
  const std::string text = UsageText() + HelpText();
  std::set<std::string> named;
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 1)) {
    const std::size_t end = text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-", at + 2);
    const std::string word = text.substr(at + 2, end - at - 2);
    if (word.empty()) continue;  // "--" itself, which ends the options
    named.insert(word);
    at = end - 1;
    EXPECT_TRUE(tovek::questions::FindOption(word) != nullptr || modes.contains(word) || examples.contains(word))
        << "--" << word;
  }
  for (const OptionDescription& option : tovek::questions::Options()) {
    EXPECT_TRUE(named.contains(std::string(option.name))) << option.name;
  }
}

// The rules after the options say what some options are: the JSON flag
// every form takes, a flag a batch line may hold, and the batch's threads,
// every core unless given. Each is named by the description's option that
// is so, with its value as the usage gives it, and nothing is left unnamed.
TEST(HelpText, TheRulesNameTheOptionsThatAreWhatTheySay) {
  const std::string help = HelpText();
  const std::size_t rules = help.find("\nA request's entries are read");
  ASSERT_NE(rules, std::string::npos) << help;
  // One line of words, wherever the lines of the paragraphs break.
  std::string text = help.substr(rules);
  EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << text;
  std::ranges::replace(text, '\n', ' ');
  const auto every = tovek::questions::EveryFormsOptions();
  ASSERT_EQ(every.size(), 1u);
  const std::string json = "--" + std::string(every[0]);
  EXPECT_NE(text.find("Under " + json + " every line, blank and comment lines too, is answered with one JSON"),
            std::string::npos) << text;
  EXPECT_NE(text.find("Under " + json + " every answer is one object on stdout"), std::string::npos) << text;

  const std::size_t flag_at = text.find("--name=VALUE fields (--");
  ASSERT_NE(flag_at, std::string::npos) << text;
  const std::size_t name_at = flag_at + std::string_view("--name=VALUE fields (--").size();
  const std::string flag = text.substr(name_at, text.find(' ', name_at) - name_at);
  const OptionDescription* flag_option = tovek::questions::FindOption(flag);
  ASSERT_NE(flag_option, nullptr) << flag;
  EXPECT_EQ(flag_option->Kind(), tovek::questions::OptionKind::Flag);
  EXPECT_FALSE(flag_option->program_wide) << "a batch line cannot hold --" << flag;
  EXPECT_TRUE(flag_option->not_in_batch_line.empty()) << "a batch line cannot hold --" << flag;
  EXPECT_NE(text.find(" (--" + flag + " for the flag)"), std::string::npos);

  const std::size_t core_at = text.find("on every core (--");
  ASSERT_NE(core_at, std::string::npos) << text;
  const std::size_t jobs_at = core_at + std::string_view("on every core (--").size();
  const std::string jobs = text.substr(jobs_at, text.find(' ', jobs_at) - jobs_at);
  const OptionDescription* jobs_option = tovek::questions::FindOption(jobs);
  ASSERT_NE(jobs_option, nullptr) << jobs;
  EXPECT_TRUE(jobs_option->program_wide);
  EXPECT_EQ(tovek::questions::DefaultWords(*jobs_option), "default every core");
  EXPECT_NE(text.find("(--" + jobs + " " + std::string(jobs_option->value_name) + "), in"), std::string::npos);
}

}  // namespace
