// SPDX-License-Identifier: MIT
// A request matched against the description: which form it is, its entry
// texts in order, and the values of its options.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "questions/answer.h"
#include "questions/description.h"
#include "questions/option_values.h"

namespace tovek::questions {

// An option as given: its description and its value, if it has one.
struct GivenOption {
  const OptionDescription* described;
  std::optional<std::string> value;
};

class HistoryCache;
class HistorySource;

struct Request {
  const Form* form;
  std::vector<std::string> entries;  // the lead entries, then the page's
  OptionValues options;
  // A batch's histories, read once for all its lines; none on a command
  // line, which reads its one history itself.
  HistoryCache* histories = nullptr;
  // Where the history the request names is opened: the program's files
  // and standard input. A request naming a history needs one.
  const HistorySource* history_source = nullptr;
};

enum class Source { Arguments, BatchLine };

// The values a request of the form starts from: each option's default.
// `form` is one of Forms().
const OptionValues& StartingValues(const Form& form);

// Reads an option's value into `values`; the reason when it is wrong. A
// flag takes no value and a valued option needs one.
std::optional<std::string> SetOption(const OptionDescription& described, const std::optional<std::string>& value,
                                     OptionValues& values);

// Finds the form of `words` (the command, then the rest as given) and
// checks the count of entries, that the form takes each option, and the
// rules between the options that their descriptions state. From a batch
// line, trailing empty fields beyond the entries, as spreadsheets leave
// them, are dropped.
std::variant<Request, UsageAnswer> MatchRequest(std::span<const std::string_view> words,
                                                std::span<const GivenOption> options, Source source);

// A batch line's fields: a field is an option only when it is
// --NAME=VALUE, or --NAME for a flag, and NAME is an option of the line's
// command; every other field is an entry, read as the window reads it.
std::variant<Request, UsageAnswer> MatchBatchFields(std::span<const std::string_view> fields);

// The usage line of a form, such as
// "tovek-calc within HORIZON|ever fixed-amount WIN_RATE … [--paths M] …".
std::string UsageLine(const Form& form);

}  // namespace tovek::questions
