// SPDX-License-Identifier: MIT
// Completion and the command line, in-process: both read the description.
#include "cli/completion.h"

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "questions/description.h"

namespace tovek::cli {
namespace {

// Checks that completion and the parser agree with the form descriptions. Words joins the
// candidates for the word being typed, given the words before it, with single spaces, so a test
// compares order and count in one string. The parser's tests look at which arguments stay words,
// which become options and how misuse is worded.
std::string Words(std::vector<std::string_view> before, std::string_view current) {
  std::string joined;
  for (const std::string& w : CompletionsFor(before, current)) joined += (joined.empty() ? "" : " ") + w;
  return joined;
}

TEST(Completion, FromTheDescription) {
  EXPECT_EQ(Words({"within", "100"}, ""), "fixed-amount fixed-ratio history");
  EXPECT_EQ(Words({"--json"}, "ca"), "capital");
  // A file option yields the marker @files instead of candidates; the next case, an option with a
  // free number, yields nothing.
  EXPECT_EQ(Words({"sweep", "fixed-amount", "60", "10", "10", "1:2:1", "--plot"}, ""), "@files");
  EXPECT_EQ(Words({"within", "100", "fixed-amount", "--paths"}, ""), "");
  EXPECT_EQ(Words({"history", "t.csv", "10", "--encoding"}, ""), "utf-8 cp932");
  EXPECT_EQ(Words({"history", "t.csv", "10", "--encoding"}, "u"), "utf-8");
  // --unit is a choice: its list, not a file or nothing.
  EXPECT_EQ(Words({"within", "10", "history", "t.csv", "10", "--unit"}, ""), "円 千円 万円 百万円 億円");
  EXPECT_EQ(Words({"history", "t.csv", "10", "--unit"}, "百"), "百万円");
  EXPECT_EQ(Words({"--", "fixed-amount"}, "--"), "");  // after "--" everything is an entry
}

// The options every form takes are offered after any command, even one
// whose form is not known yet; a form's own only after its command.
TEST(Completion, EveryFormsOptionsAfterAnyCommand) {
  for (const std::string_view name : questions::EveryFormsOptions()) {
    const std::string dashed = "--" + std::string(name);
    for (const questions::Form& form : questions::Forms()) {
      // The spaces around both texts make this a whole-word search, so a longer option that merely
      // begins with the same letters does not count.
      EXPECT_NE((" " + Words({form.command}, "--") + " ").find(" " + dashed + " "), std::string::npos)
          << form.command;
    }
    // Equality, not a search: it holds only while there is exactly one option that every form
    // takes.
    EXPECT_EQ(Words({"bogus"}, "--"), dashed);
  }
  EXPECT_EQ(Words({"fixed-amount"}, "--"), "--json");
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
  const std::vector<std::string_view> args = {"fixed-amount", "--", "60", "10", "10", "--5"};
  const auto read = ReadCommandLine(args);
  ASSERT_TRUE(std::holds_alternative<CommandLine>(read));
  const CommandLine& line = std::get<CommandLine>(read);
  // The separator itself is dropped, and "--5" stays an entry.
  EXPECT_EQ(line.words, (std::vector<std::string_view>{"fixed-amount", "60", "10", "10", "--5"}));
  EXPECT_TRUE(line.options.empty());
}

TEST(CommandLine, OptionsInEveryForm) {
  // "--paths" takes the next argument, so 5 is its value and 100 remains a word; "--seed=7"
  // carries its own.
  const std::vector<std::string_view> args = {"within", "--paths", "5", "100", "--seed=7", "fixed-amount", "--json"};
  const auto read = ReadCommandLine(args);
  ASSERT_TRUE(std::holds_alternative<CommandLine>(read));
  const CommandLine& line = std::get<CommandLine>(read);
  EXPECT_EQ(line.words, (std::vector<std::string_view>{"within", "100", "fixed-amount"}));
  // --json counts as the third option and also sets the json flag.
  ASSERT_EQ(line.options.size(), 3u);
  EXPECT_EQ(line.options[0].value, "5");
  EXPECT_EQ(line.options[1].value, "7");
  EXPECT_TRUE(line.json);
  // Nothing follows the option, so there is no argument to take as its value.
  const std::vector<std::string_view> wrong = {"--seed"};
  EXPECT_EQ(std::get<questions::UsageAnswer>(ReadCommandLine(wrong)).reason, "--seed needs a value");
  const std::vector<std::string_view> unknown = {"--bogus=1"};
  EXPECT_EQ(std::get<questions::UsageAnswer>(ReadCommandLine(unknown)).reason, "unknown option '--bogus'");
}

}  // namespace
}  // namespace tovek::cli
