// SPDX-License-Identifier: MIT
#include "cli/help_text.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "cli/exit_status.h"
#include "questions/description.h"
#include "questions/option_values.h"
#include "questions/request.h"

namespace tovek::cli {
namespace {

constexpr std::size_t kWidth = 80;

// Columns on a terminal: a character of UTF-8 is one byte that is not a
// continuation byte. The Japanese words here are two columns wide.
std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) columns += byte >= 0xE3 && byte <= 0xE9 ? 2 : 1;
  }
  return columns;
}

// `head`, then the words of `text` filled to kWidth columns, the lines after
// the first indented to `indent`.
std::string Filled(std::string head, std::string_view text, std::size_t indent) {
  std::string out = std::move(head);
  if (Columns(out) < indent) out.append(indent - Columns(out), ' ');
  std::size_t column = Columns(out);
  bool first = true;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t blank = text.find_first_of(" \n", start);
    const std::string_view word = text.substr(start, blank - start);
    start = blank == std::string_view::npos ? text.size() : blank + 1;
    if (word.empty()) continue;
    if (!first && column + 1 + Columns(word) > kWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
    } else if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += Columns(word);
    first = false;
  }
  return out + "\n";
}

// "--json", as the prose names an option.
std::string Dashed(const questions::OptionDescription& option) { return "--" + std::string(option.name); }

// "--jobs N", as a usage line gives an option.
std::string OptionWithValue(const questions::OptionDescription& option) {
  std::string words = Dashed(option);
  if (!option.value_name.empty()) words += " " + std::string(option.value_name);
  return words;
}

// The option whose flag is `member` of a request's values: found by what it
// sets, not by its name, so that the rules below name it as the
// description does.
const questions::OptionDescription& FlagSetting(bool questions::OptionValues::*member) {
  for (const questions::OptionDescription& option : questions::Options()) {
    const auto* flag = std::get_if<questions::FlagBinding>(&option.binding);
    if (flag != nullptr && flag->member == member) return option;
  }
  throw std::logic_error("no option sets the flag the help names");
}

// The whole-number option that sets `member`: each one's store is tried on
// fresh values, and the one that moves the member is it.
template <typename Value>
const questions::OptionDescription& WholeSetting(Value questions::OptionValues::*member) {
  const questions::OptionValues fresh;
  for (const questions::OptionDescription& option : questions::Options()) {
    const auto* whole = std::get_if<questions::WholeBinding>(&option.binding);
    if (whole == nullptr) continue;
    questions::OptionValues tried;
    whole->store(tried, whole->least);
    if (!(tried.*member == fresh.*member)) return option;
  }
  throw std::logic_error("no option sets the number the help names");
}

// The rules that hold for every request, the batch and the exit status, as
// they are laid out, with each option the description names in braces:
// {json} for the JSON flag, {flag} for a batch line's flag, {jobs} for the
// threads and their value; and each exit status in braces by its outcome.
constexpr std::string_view kRules =
    "A request's entries are read as the window reads them, with the decimal\n"
    "separator of the user's regional settings (LC_NUMERIC): scripts that write\n"
    "\".\" should run with LC_NUMERIC=C. TSV and JSON numbers always use \".\"; the\n"
    "sentence uses the region's separator. \"--\" ends the options, so that an\n"
    "entry such as \"--5\" can follow. A text that is not a number is named byte\n"
    "for byte in its error (in JSON a byte that is not UTF-8 becomes U+FFFD).\n"
    "\n"
    "--batch reads lines of a request and its entries separated by tabs, with\n"
    "the line's own options as --name=VALUE fields ({flag} for the flag), and\n"
    "answers each with bounds, answer, refusal, error or usage, a tab and the\n"
    "text; blank lines and # comments come back as they are. Under {json} every\n"
    "line, blank and comment lines too, is answered with one JSON object. A sweep\n"
    "does not run in a batch. Lines are answered on every core ({jobs}), in\n"
    "input order.\n"
    "\n"
    "Exit status: {success} an answer, {refusal} refusal or impossible question (stderr), {error}\n"
    "conversion or arithmetic error (stderr), {usage} wrong usage, {io} the input could\n"
    "not be read or the output could not be written. Under {json} every answer is\n"
    "one object on stdout, with the same status. In --batch every line is\n"
    "answered and the status is 0. See tovek-calc(1).\n";

// kRules with each option in braces named as the description names it, and
// each exit status as the program returns it.
std::string Rules() {
  const std::pair<std::string_view, std::string> names[] = {
      {"{json}", Dashed(FlagSetting(&questions::OptionValues::json))},
      {"{flag}", Dashed(FlagSetting(&questions::OptionValues::win_rate))},
      {"{jobs}", OptionWithValue(WholeSetting(&questions::OptionValues::jobs))},
      {"{success}", std::to_string(kExitSuccess)},
      {"{refusal}", std::to_string(kExitRefusal)},
      {"{error}", std::to_string(kExitError)},
      {"{usage}", std::to_string(kExitUsage)},
      {"{io}", std::to_string(kExitInputOutputFailed)},
  };
  std::string text(kRules);
  for (const auto& [braced, name] : names) {
    for (std::size_t at = text.find(braced); at != std::string::npos; at = text.find(braced, at + name.size())) {
      text.replace(at, braced.size(), name);
    }
  }
  return text;
}

}  // namespace

std::string UsageText() {
  std::string text;
  for (const questions::Form& form : questions::Forms()) {
    // An option and its value stay on one line: "[--jobs N]".
    std::string line = questions::UsageLine(form).substr(std::string_view("tovek-calc ").size());
    bool in_brackets = false;
    for (char& c : line) {
      if (c == '[' || c == ']') in_brackets = c == '[';
      if (c == ' ' && in_brackets) c = '\x01';
    }
    std::string filled = Filled(text.empty() ? "usage: tovek-calc " : "       tovek-calc ", line, 18);
    std::replace(filled.begin(), filled.end(), '\x01', ' ');
    text += filled;
  }
  // A batch takes the options of the whole program, which its lines may not.
  text += "       tovek-calc --batch";
  for (const questions::OptionDescription& option : questions::Options()) {
    if (option.program_wide) text += " [" + OptionWithValue(option) + "]";
  }
  text += "\n       tovek-calc --help | -h | --version\n";
  for (const questions::OptionDescription& option : questions::Options()) {
    if (!option.in_every_form.empty()) {
      text += "Any form takes " + OptionWithValue(option) + " for " + std::string(option.in_every_form) + ".\n";
    }
  }
  return text;
}

std::string HelpText() {
  std::string text =
      "Estimates the probability of ruin of someone who repeats the same bet, as the\n"
      "tovek window does, and prints the bracket, such as 0.020％＜破産確率≦0.030％.\n\n";
  for (const questions::CommandHelp& help : questions::CommandHelps()) {
    text += Filled("  " + std::string(help.command) + " ", help.help, 17);
  }
  text += "\n";
  for (const questions::OptionDescription& option : questions::Options()) {
    std::string head = "  " + OptionWithValue(option) + " ";
    std::string help(option.help);
    if (const std::string default_words = questions::DefaultWords(option); !default_words.empty()) {
      help += " (" + default_words + ")";
    }
    text += Filled(std::move(head), help, 24);
  }
  return text + "\n" + Rules();
}

}  // namespace tovek::cli
