// SPDX-License-Identifier: MIT
// tovek-calc(1) against the description: the manual page names every form
// with its entries, and every option with the default --help prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "cli/help_text.h"
#include "questions/description.h"

namespace tovek::questions {
namespace {

std::string ManualPage() {
  std::ifstream in(TOVEK_MANUAL_PAGE);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ManualPage, NamesEveryFormWithItsEntries) {
  const std::string page = ManualPage();
  ASSERT_FALSE(page.empty()) << TOVEK_MANUAL_PAGE;
  for (const Form& form : Forms()) {
    std::string entries;
    for (const EntryWords& e : form.entries) entries += (entries.empty() ? "" : " ") + std::string(e.name);
    std::string synopsis = ".B tovek-calc " + std::string(form.command);
    if (form.model_word && form.lead.empty()) synopsis += " " + std::string(ModelName(form.model));
    if (!form.lead.empty()) synopsis = ".B " + std::string(ModelName(form.model));
    EXPECT_NE(page.find(synopsis + "\n.I " + entries + "\n"), std::string::npos) << synopsis << " " << entries;
  }
}

TEST(ManualPage, NamesEveryOption) {
  const std::string page = ManualPage();
  for (const OptionDescription& option : Options()) {
    // roff writes the option's dashes as minus signs, "\-".
    EXPECT_NE(page.find("\\-\\-" + std::string(option.name)), std::string::npos) << option.name;
  }
}

// The text from `start` to the first of `ends` after it, with roff's
// escaped dashes and spaces as they print and every line break a space.
std::string Paragraph(const std::string& text, std::size_t start, std::initializer_list<std::string_view> ends) {
  std::size_t end = text.size();
  for (const std::string_view e : ends) end = std::min(end, text.find(e, start + 1));
  std::string out;
  const std::string piece = text.substr(start, end - start);
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (piece[i] == '\\' && i + 1 < piece.size() && (piece[i + 1] == '-' || piece[i + 1] == ' ')) continue;
    if (piece[i] == '\n' || piece[i] == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    out += piece[i];
  }
  return out;
}

// Each option's paragraph of OPTIONS, and its line of --help, states the
// description's default, and only an option with one states any.
TEST(ManualPage, StatesEachDefaultAsHelpDoes) {
  const std::string page = ManualPage();
  const std::size_t section = page.find("\n.SH OPTIONS\n");
  ASSERT_NE(section, std::string::npos);
  const std::string options = page.substr(section, page.find("\n.SH ", section + 1) - section) + "\n.TP";
  const std::string help = cli::HelpText();
  for (const OptionDescription& option : Options()) {
    const std::string dashed = "\\-\\-" + std::string(option.name);
    std::size_t at = options.find("\n.B " + dashed + "\n");
    if (at == std::string::npos) at = options.find("\n.BI " + dashed + " ");
    ASSERT_NE(at, std::string::npos) << option.name << " has no paragraph in OPTIONS";
    const std::string paragraph = Paragraph(options, at, {"\n.TP"});
    const std::size_t help_at = help.find("\n  --" + std::string(option.name) + " ");
    ASSERT_NE(help_at, std::string::npos) << option.name;
    const std::string help_line = Paragraph(help, help_at, {"\n  --", "\n\n"});
    const std::string words = DefaultWords(option);
    if (words.empty()) {
      EXPECT_EQ(paragraph.find("(default"), std::string::npos) << paragraph;
      EXPECT_EQ(help_line.find("(default"), std::string::npos) << help_line;
    } else {
      EXPECT_NE(paragraph.find("(" + words + ")"), std::string::npos) << paragraph;
      EXPECT_NE(help_line.find("(" + words + ")"), std::string::npos) << help_line;
    }
  }
}

}  // namespace
}  // namespace tovek::questions
