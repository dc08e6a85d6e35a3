// SPDX-License-Identifier: MIT
#include "cli/command_line.h"

namespace tovek::cli {
namespace {

using questions::UsageAnswer;

// Sorts the arguments into a mode, the request's words and its options, or gives a UsageAnswer at
// the first argument it can't take. ReadCommandLine makes one pass, with ModeOf for the mode words
// and the option description for the rest, and settles what a mode allows only after the loop.
// CheckBatchOptions then works on the finished result. Words are kept as views, so the characters
// behind the arguments must outlive the CommandLine.
std::optional<Mode> ModeOf(std::string_view argument) {
  if (argument == "--help") return Mode::Help;
  if (argument == "--version") return Mode::Version;
  if (argument == "--batch") return Mode::Batch;
  if (argument == "--complete") return Mode::Complete;
  return std::nullopt;
}

}  // namespace

std::variant<CommandLine, UsageAnswer> ReadCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  std::optional<std::string_view> mode_word;
  bool options_ended = false;
  std::size_t extra = 0;  // arguments besides a mode that takes none
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (line.mode == Mode::Complete) {  // the words being completed, as they are
      line.words.push_back(a);
      continue;
    }
    // "-h" is the one short option, as most programs take it.
    if (!options_ended && a == "-h" && !mode_word) {
      line.mode = Mode::Help;
      mode_word = a;
      continue;
    }
    // Words with a single dash, such as "-5", are part of the request; size 2 is "--" itself,
    // which is dropped the first time and is a word after that.
    if (options_ended || !a.starts_with("--") || a.size() == 2) {
      if (!options_ended && a == "--") {
        options_ended = true;
        continue;
      }
      line.words.push_back(a);
      continue;
    }
    // Only the first mode word sets the mode; a later one is looked up as an option below.
    if (const std::optional<Mode> mode = ModeOf(a); mode && !mode_word) {
      line.mode = *mode;
      mode_word = a;
      continue;
    }
    const std::size_t equals = a.find('=');
    // For "--jobs=4" equals is 6, so 4 characters from index 2 give "jobs"; without '=' npos takes
    // the rest.
    const std::string_view name = a.substr(2, equals == std::string_view::npos ? equals : equals - 2);
    const questions::OptionDescription* described = questions::FindOption(name);
    if (described == nullptr) return UsageAnswer{"unknown option '" + std::string(a.substr(0, equals)) + "'"};
    std::optional<std::string> value;
    if (equals != std::string_view::npos) {
      value = std::string(a.substr(equals + 1));
    } else if (described->Kind() != questions::OptionKind::Flag) {
      if (i + 1 >= args.size()) return UsageAnswer{"--" + std::string(name) + " needs a value"};
      // The next argument is the value whatever it looks like, "--json" included.
      value = std::string(args[++i]);
    }
    // The program-wide flags are known before the request is matched: the
    // wrong usage of the rest, a value given to the flag itself included, is
    // answered in JSON too.
    if (described->program_wide && described->Kind() == questions::OptionKind::Flag) {
      questions::OptionValues program;
      questions::SetOption(*described, std::nullopt, program);
      line.json = line.json || program.json;
    }
    line.options.push_back({described, std::move(value)});
    ++extra;
  }
  if (line.mode == Mode::Help || line.mode == Mode::Version) {
    // One JSON flag is forgiven: "--help --json" gives 0, "--help --json --json" gives 1 and is
    // refused.
    const std::size_t given = line.words.size() + extra - (line.json ? 1 : 0);
    if (given != 0) return UsageAnswer{std::string(*mode_word) + " takes no arguments, got " + std::to_string(given)};
  }
  if (line.mode == Mode::Batch && !line.words.empty()) {
    return UsageAnswer{"--batch takes no arguments, got " + std::to_string(line.words.size())};
  }
  return line;
}

std::optional<UsageAnswer> CheckBatchOptions(const CommandLine& line) {
  for (const questions::GivenOption& given : line.options) {
    if (!given.described->program_wide) {
      return UsageAnswer{"--batch takes no option --" + std::string(given.described->name) +
                         "; a line takes its own, as a field --" + std::string(given.described->name) + "=VALUE"};
    }
  }
  return std::nullopt;
}

}  // namespace tovek::cli
