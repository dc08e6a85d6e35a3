// SPDX-License-Identifier: MIT
#include "cli/request.h"

#include <charconv>

#include "cli/planning_request.h"

namespace tovek::cli {
namespace {

// Reads options into RequestOptions and routes a request's fields to the code that answers them.
// TakeOption parts a name from its value and hands valued options to SetValued, which tests and
// stores them; AnswerRequest chooses by the first field and checks the number of entries before it
// passes them on, unread. Numbers in options go through Whole, which must use up the text: "12x",
// "-1", an empty text and one too large for 64 bits all give nothing.
std::optional<std::uint64_t> Whole(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The options that take a value, and where each puts it.
OptionUse SetValued(std::string_view name, std::string_view value, RequestOptions& o) {
  const std::string wrong = "--" + std::string(name) + " takes a whole number, got '" +
                            std::string(value) + "'";
  if (name == "confidence" || name == "target") {
    // An entry: read and tested with the others.
    (name == "confidence" ? o.confidence : o.target) = std::string(value);
    // Counts the option's own argument; TakeOption raises it to 2 when the value was a separate
    // argument.
    return {1, {}};
  }
  if (name == "plot") {
    // The test heeds case: "a.SVG" is refused.
    if (!value.ends_with(".svg") && !value.ends_with(".png")) {
      return {0, "--plot takes a file ending in .svg or .png"};
    }
    o.plot = std::string(value);
    return {1, {}};
  }
  // The names left take a number. 0 is refused for paths, budget and jobs but is a valid seed.
  const std::optional<std::uint64_t> number = Whole(value);
  if (!number) return {0, wrong};
  if (name == "paths" || name == "budget") {
    if (*number == 0) return {0, "--" + std::string(name) + " takes at least 1"};
    (name == "paths" ? o.simulation.paths : o.simulation.step_budget) = *number;
  } else if (name == "seed") {
    o.simulation.seed = *number;
  } else {  // jobs
    // Tested before the cast, which could otherwise wrap a huge number into a small one:
    // 4294967297 would become 1 in a 32-bit unsigned.
    if (*number == 0 || *number > 1024) return {0, "--jobs takes 1 to 1024"};
    o.jobs = static_cast<unsigned>(*number);
  }
  return {1, {}};
}

// Keep in step with SetValued: a name added here alone falls through to its last branch and sets
// the jobs.
bool TakesValue(std::string_view name) {
  return name == "confidence" || name == "paths" || name == "seed" || name == "jobs" ||
         name == "budget" || name == "plot" || name == "target";
}

// How many entries each request takes after its command (and model).
std::size_t PageEntries(Model model) { return EntryCount(model); }

CalculationResult WrongCount(std::string_view what, std::size_t expected, std::size_t given,
                             Source source) {
  return WrongUsage(std::string(what) + " takes " + std::to_string(expected) + " entries, " +
                    (source == Source::BatchLine ? "the line has " : "got ") + std::to_string(given));
}

}  // namespace

// "-5" is no option, so a negative number can stand as an entry; nor is a bare "--".
bool IsOption(std::string_view argument) {
  return argument.size() > 2 && argument.starts_with("--");
}

// The argument must have at least two characters, normally from IsOption, or substr throws.
// "--seed=7" uses 1 argument, "--seed 7" uses 2, and a refusal 0.
OptionUse TakeOption(std::string_view argument, std::optional<std::string_view> next,
                     RequestOptions& options) {
  std::string_view name = argument.substr(2);
  std::optional<std::string_view> value;
  // Cut at the first "=", so "--plot=a=b.svg" keeps "a=b.svg". "--seed=" has an empty value, which
  // is refused rather than replaced by the next argument.
  if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
    value = name.substr(equals + 1);
    name = name.substr(0, equals);
  }
  if (name == "json" || name == "win-rate") {
    if (value) return {0, "--" + std::string(name) + " takes no value"};
    (name == "json" ? options.json : options.wins_as_rate) = true;
    return {1, {}};
  }
  if (!TakesValue(name)) return {0, "unknown option '--" + std::string(name) + "'"};
  if (value) return SetValued(name, *value, options);
  if (!next) return {0, "--" + std::string(name) + " needs a value"};
  OptionUse use = SetValued(name, *next, options);
  // A refusal keeps its 0.
  if (use.used == 1) use.used = 2;
  return use;
}

// `fields` must not be empty, as the first is read untested.
CalculationResult AnswerRequest(std::span<const std::string_view> fields,
                                const RequestOptions& options, Source source) {
  const std::string_view command = fields[0];
  const std::span<const std::string_view> rest = fields.subspan(1);

  if (const std::optional<Model> model = ModelFromName(command)) {
    if (rest.size() != PageEntries(*model)) {
      return WrongCount(command, PageEntries(*model), rest.size(), source);
    }
    return RunCalculation(*model, rest);
  }
  if (command == "bet-rate" || command == "kelly") {
    const std::size_t expected = command == "kelly" ? 4 : 5;
    if (rest.size() != expected) return WrongCount(command, expected, rest.size(), source);
    return command == "kelly" ? KellyRequest(rest) : BetRateRequest(rest);
  }
  if (command == "capital" || command == "doubt" || command == "within") {
    // within HORIZON MODEL …; capital MODEL …; doubt MODEL …
    const std::size_t at = command == "within" ? 1 : 0;
    // The size is tested first, so "within 100" gets the message about the model instead of a read
    // past the end.
    const std::optional<Model> model =
        rest.size() > at ? ModelFromName(rest[at]) : std::nullopt;
    if (!model) {
      return WrongUsage(std::string(command) + (command == "within" ? " HORIZON" : "") +
                        " takes a model: fixed-amount or fixed-ratio");
    }
    const std::span<const std::string_view> entries = rest.subspan(at + 1);
    // capital: the page's entries with the target for the capital; doubt:
    // BETS and WINS for the win rate; within: the page's entries.
    const std::size_t expected = PageEntries(*model) + (command == "doubt" ? 1 : 0);
    // rest[at] exists once a model was found. For doubt, two entries stand in for one, so a page
    // of 5 entries expects 6.
    const std::string what = std::string(command) + " " + std::string(rest[at]);
    if (entries.size() != expected) return WrongCount(what, expected, entries.size(), source);
    if (command == "capital") return CapitalRequest(*model, entries);
    if (command == "doubt") return DoubtRequest(*model, entries, options);
    return WithinRequest(*model, rest[0], entries, options);
  }
  if (source == Source::BatchLine) {
    return WrongUsage("unknown model; expected " + std::string(kCommandList));
  }
  // The second test also catches "-h" and a bare "--", which IsOption does not.
  if (IsOption(command) || command.starts_with('-')) {
    return WrongUsage("unknown option '" + std::string(command) + "'");
  }
  return WrongUsage("unknown command '" + std::string(command) + "'; expected " +
                    std::string(kCommandList) + ", sweep, --batch, --help or --version");
}

}  // namespace tovek::cli
