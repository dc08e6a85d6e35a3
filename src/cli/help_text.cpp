// SPDX-License-Identifier: MIT
#include "cli/help_text.h"

#include <string_view>

#include "questions/description.h"
#include "questions/request.h"

namespace tovek::cli {
namespace {

// A text of several lines, each indented by `indent` after the first.
std::string Indented(std::string_view text, std::size_t indent) {
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '\n') out.append(indent, ' ');
  }
  return out;
}

std::string Column(std::string_view name, std::size_t width) {
  std::string text = "  " + std::string(name);
  text.append(width > text.size() ? width - text.size() : 1, ' ');
  return text;
}

constexpr std::string_view kRules =
    "A request's entries are read as the window reads them, with the decimal\n"
    "separator of the user's regional settings (LC_NUMERIC): scripts that write\n"
    "\".\" should run with LC_NUMERIC=C. TSV and JSON numbers always use \".\"; the\n"
    "sentence uses the region's separator. \"--\" ends the options, so that an\n"
    "entry such as \"--5\" can follow. A text that is not a number is named byte\n"
    "for byte in its error (in JSON a byte that is not UTF-8 becomes U+FFFD).\n"
    "\n"
    "--batch reads lines of a request and its entries separated by tabs, with\n"
    "the line's own options as --name=VALUE fields (--win-rate for the flag), and\n"
    "answers each with bounds, answer, refusal, error or usage, a tab and the\n"
    "text; blank lines and # comments come back as they are. Under --json every\n"
    "line, blank and comment lines too, is answered with one JSON object. A sweep\n"
    "does not run in a batch. Lines are answered on every core (--jobs N), in\n"
    "input order.\n"
    "\n"
    "Exit status: 0 an answer, 1 refusal or impossible question (stderr), 2\n"
    "conversion or arithmetic error (stderr), 64 wrong usage, 74 the input could\n"
    "not be read or the output could not be written. Under --json every answer is\n"
    "one object on stdout, with the same status. In --batch every line is\n"
    "answered and the status is 0. See tovek-calc(1).\n";

}  // namespace

std::string UsageText() {
  std::string text;
  for (const questions::Form& form : questions::Forms()) {
    text += (text.empty() ? "usage: " : "       ") + questions::UsageLine(form) + "\n";
  }
  text += "       tovek-calc --batch [--json] [--jobs N]\n";
  text += "       tovek-calc --help | --version\n";
  text += "Any form takes --json for one JSON object instead of the sentence.\n";
  return text;
}

std::string HelpText() {
  std::string text =
      "Estimates the probability of ruin of someone who repeats the same bet, as the\n"
      "tovek window does, and prints the bracket, such as 0.020％＜破産確率≦0.030％.\n\n";
  for (const questions::CommandHelp& help : questions::CommandHelps()) {
    text += Column(help.command, 17) + Indented(help.help, 17) + "\n";
  }
  text += "\n";
  for (const questions::OptionSpec& option : questions::Options()) {
    std::string name = "--" + std::string(option.name);
    if (!option.value_name.empty()) name += " " + std::string(option.value_name);
    text += Column(name, 24) + std::string(option.help) + "\n";
  }
  return text + "\n" + std::string(kRules);
}

}  // namespace tovek::cli
