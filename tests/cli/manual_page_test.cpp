// SPDX-License-Identifier: MIT
// tovek-calc(1) against the description: the manual page names every form
// with its entries, every option with the default --help prints and the
// range its binding takes, and no option the description does not have;
// the caps of the paths as they are checked, and the exit status as the
// program returns it and --help lists it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <variant>

#include "cli/exit_status.h"
#include "cli/help_text.h"
#include "history/history_paths.h"
#include "planning/drawdown_simulation.h"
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

// Each "\-\-word" of the page, its dashes as roff writes them: an option of
// the description, a mode the program expects, or the entry "\-\-5" that
// the page gives as an example after "\-\-".
TEST(ManualPage, NamesOnlyOptionsAndModesTheProgramHas) {
  const std::string page = ManualPage();
  std::set<std::string> modes;
  const std::string expected = CommandLineWords();
  for (std::size_t at = expected.find("--"); at != std::string::npos; at = expected.find("--", at + 2)) {
    modes.insert(expected.substr(at + 2, expected.find_first_of(", ", at) - at - 2));
  }
  std::set<std::string> named;
  for (std::size_t at = page.find("\\-\\-"); at != std::string::npos; at = page.find("\\-\\-", at + 1)) {
    std::string word;
    std::size_t i = at + 4;
    for (; i < page.size(); ++i) {
      if (page.compare(i, 2, "\\-") == 0) {
        word += '-';
        ++i;
      } else if (std::islower(static_cast<unsigned char>(page[i])) || std::isdigit(static_cast<unsigned char>(page[i])) ||
                 page[i] == '-') {
        word += page[i];
      } else {
        break;
      }
    }
    if (word.empty()) continue;  // "\-\-" itself, which ends the options
    named.insert(word);
    at = i - 1;
    EXPECT_TRUE(FindOption(word) != nullptr || modes.contains(word) || word == "5") << "\\-\\-" << word;
  }
  for (const OptionDescription& option : Options()) EXPECT_TRUE(named.contains(std::string(option.name))) << option.name;
  for (const std::string& mode : modes) EXPECT_TRUE(named.contains(mode)) << mode;
}

// A bound as the page writes it: a power of ten from a million up as
// 10^k, any other number in full.
std::string PageNumber(std::uint64_t n) {
  int exponent = 0;
  std::uint64_t rest = n;
  while (rest >= 10 && rest % 10 == 0) {
    rest /= 10;
    ++exponent;
  }
  return rest == 1 && exponent >= 6 ? "10^" + std::to_string(exponent) : std::to_string(n);
}

// Each whole-number option's paragraph of OPTIONS states the range its
// binding takes, "from LEAST to MOST" (a seed: any whole number below
// 2^64), so that a range changed in the description fails here.
TEST(ManualPage, StatesEachWholeRangeAsTheDescriptionTakesIt) {
  const std::string page = ManualPage();
  const std::size_t section = page.find("\n.SH OPTIONS\n");
  ASSERT_NE(section, std::string::npos);
  const std::string options = page.substr(section, page.find("\n.SH ", section + 1) - section) + "\n.TP";
  for (const OptionDescription& option : Options()) {
    const auto* whole = std::get_if<WholeBinding>(&option.binding);
    if (whole == nullptr) continue;
    const std::size_t at = options.find("\n.BI \\-\\-" + std::string(option.name) + " ");
    ASSERT_NE(at, std::string::npos) << option.name;
    const std::string paragraph = Paragraph(options, at, {"\n.TP"});
    const std::string range = whole->least == 0 && whole->most == std::numeric_limits<std::uint64_t>::max()
                                  ? "any whole number below 2^64"
                                  : "from " + PageNumber(whole->least) + " to " + PageNumber(whole->most);
    EXPECT_NE(paragraph.find(range), std::string::npos) << option.name << ": " << range << "\n" << paragraph;
  }
}

// The whole page as it reads: see Paragraph.
std::string PageAsItReads() { return Paragraph(ManualPage(), 0, {}); }

// Where the page states the most paths a simulation takes, in OPTIONS and
// in the sections of drawdown and of a history's paths: each as the limit
// the simulation checks, so that a cap moved there fails here.
TEST(ManualPage, StatesEachCapOfThePathsAsTheSimulationChecksIt) {
  const std::string page = PageAsItReads();
  const OptionDescription* paths = FindOption("paths");
  ASSERT_NE(paths, nullptr);
  ASSERT_EQ(paths->start.of_command.size(), 1u);
  const std::string history_default(paths->start.value);
  const std::string fan_default(paths->start.of_command.front().value);
  const struct {
    std::string before;
    std::uint64_t cap;
    std::string after;
  } statements[] = {
      {"The paths of a simulation, from 1 to 10^9, and for drawdown at most ", planning::kMostDrawdownPaths, " and"},
      {"and for fan at most ", history::kMostHistoryPaths, " (default"},
      {"--monte-carlo simulates instead, at most ", planning::kMostDrawdownPaths, " paths"},
      {"resamples paths (" + history_default + " by default, at most ", history::kMostHistoryPaths, ")"},
      {"paths (" + fan_default + " by default, at most ", history::kMostHistoryPaths, ", and"},
  };
  for (const auto& statement : statements) {
    const std::string words = statement.before + PageNumber(statement.cap) + statement.after;
    EXPECT_NE(page.find(words), std::string::npos) << words;
  }
}

// Where a section of the page repeats an option's default, in parentheses
// after the words that name it: each as the description has it.
TEST(ManualPage, RepeatsEachDefaultInItsSectionsAsTheDescriptionHasIt) {
  const std::string page = PageAsItReads();
  const struct {
    std::string_view option;
    std::string_view before;
    std::string_view after;
  } repeats[] = {
      {"confidence", "interval of the win rate at .B --confidence percent (", "), the ruin bracket"},
      {"confidence", "percentile interval at the confidence level .I C % (", "):"},
      {"paths", ".B --paths sets the paths (", "),"},
      {"seed", ".B --seed the seed (", ", printed)"},
      {"resamples", "The resamples, from 10 to 10^6 (", ")."},
  };
  for (const auto& repeat : repeats) {
    const OptionDescription* option = FindOption(repeat.option);
    ASSERT_NE(option, nullptr) << repeat.option;
    ASSERT_FALSE(option->start.value.empty()) << repeat.option;
    const std::string words = std::string(repeat.before) + std::string(option->start.value) + std::string(repeat.after);
    EXPECT_NE(page.find(words), std::string::npos) << words;
  }
}

// The first two words of `text`, from its first letter.
std::string FirstTwoWords(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t second = text.find(' ', text.find(' ', first) + 1);
  std::string words = text.substr(first, second == std::string::npos ? std::string::npos : second - first);
  while (!words.empty() && (words.back() == ':' || words.back() == ',' || words.back() == ';')) words.pop_back();
  return words;
}

// "Exit status: 0 an answer, 1 refusal ..." of --help: each code and what
// it means, up to the sentence's end.
std::map<int, std::string> HelpsExitStatus() {
  const std::string help = Paragraph(cli::HelpText(), 0, {});
  const std::string opening = "Exit status: ";
  const std::size_t start = help.find(opening);
  if (start == std::string::npos) return {};
  const std::size_t end = help.find(". ", start);
  const std::string sentence = help.substr(start + opening.size(), end - start - opening.size());
  std::map<int, std::string> meanings;
  for (std::size_t at = 0; at < sentence.size();) {
    const std::size_t comma = std::min(sentence.find(", ", at), sentence.size());
    const std::string item = sentence.substr(at, comma - at);
    const std::size_t blank = item.find(' ');
    meanings[std::stoi(item.substr(0, blank))] = item.substr(blank + 1);
    at = comma + 2;
  }
  return meanings;
}

// EXIT STATUS of the page: each ".TP\n.B CODE" and the paragraph after it.
std::map<int, std::string> PagesExitStatus() {
  const std::string page = ManualPage();
  const std::size_t section = page.find("\n.SH EXIT STATUS\n");
  if (section == std::string::npos) return {};
  const std::string status = page.substr(section, page.find("\n.SH ", section + 1) - section);
  std::map<int, std::string> meanings;
  const std::string item = "\n.TP\n.B ";
  for (std::size_t at = status.find(item); at != std::string::npos; at = status.find(item, at + 1)) {
    const std::size_t code_at = at + item.size();
    const std::size_t line_end = status.find('\n', code_at);
    meanings[std::stoi(status.substr(code_at, line_end - code_at))] = Paragraph(status, line_end, {"\n.TP"});
  }
  return meanings;
}

// The page's EXIT STATUS lists the codes the program returns, the ones
// --help lists, each meaning what --help says it means: its paragraph
// opens with the words --help gives it.
TEST(ManualPage, ListsTheExitStatusAsHelpDoes) {
  const std::set<int> returned{cli::kExitSuccess, cli::kExitRefusal, cli::kExitError, cli::kExitUsage,
                               cli::kExitInputOutputFailed};
  const std::map<int, std::string> help = HelpsExitStatus();
  const std::map<int, std::string> page = PagesExitStatus();
  std::set<int> in_help;
  for (const auto& [code, meaning] : help) in_help.insert(code);
  std::set<int> in_page;
  for (const auto& [code, meaning] : page) in_page.insert(code);
  EXPECT_EQ(in_help, returned);
  EXPECT_EQ(in_page, returned);
  for (const auto& [code, meaning] : help) {
    const auto on_page = page.find(code);
    if (on_page == page.end()) continue;  // failed above
    EXPECT_EQ(FirstTwoWords(on_page->second), FirstTwoWords(meaning)) << code << ": " << on_page->second;
  }
}

}  // namespace
}  // namespace tovek::questions
