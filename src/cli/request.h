// SPDX-License-Identifier: MIT
// One request of tovek-calc, from its arguments or from a batch line: a
// page's model and its entries, or a planning question.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "planning/ruin_within.h"

namespace tovek::cli {

// The settings a request may carry besides its entries.
struct RequestOptions {
  bool json = false;
  std::string confidence = "95";  // ％, an entry text: doubt
  bool wins_as_rate = false;      // doubt: WINS is a win rate in ％
  planning::SimulationSettings simulation;  // within; its jobs come from `jobs`
  unsigned jobs = 0;              // threads for a batch, a sweep or a simulation; 0: every core
  std::string plot;               // sweep: the chart's file, .svg or .png
  std::string target;             // sweep: a target ％ for the chart, an entry text
};

// Takes one option, "--name" or "--name=value"; `next` is the argument after
// it, for "--name value" on the command line. The number of arguments used
// (1 or 2), or the reason the option is wrong.
struct OptionUse {
  int used = 0;
  std::string wrong;  // empty when the option was taken
};
OptionUse TakeOption(std::string_view argument, std::optional<std::string_view> next,
                     RequestOptions& options);

// Whether an argument is an option (starts with "--" and is not a number).
bool IsOption(std::string_view argument);

// Where the request came from, for the wording of a wrong count.
enum class Source { Arguments, BatchLine };

// `fields` holds the command or model and then its entries.
CalculationResult AnswerRequest(std::span<const std::string_view> fields,
                                const RequestOptions& options, Source source);

// The commands and models, for usage messages.
inline constexpr std::string_view kCommandList =
    "fixed-amount, fixed-ratio, capital, bet-rate, kelly, doubt or within";

}  // namespace tovek::cli
