// SPDX-License-Identifier: MIT
// The usage's lines about options that are no form's own, drawn from the
// description: what every form takes, and what a batch takes.
#include "cli/help_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "questions/description.h"

namespace {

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

}  // namespace
