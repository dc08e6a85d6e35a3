// SPDX-License-Identifier: MIT
#include "questions/request.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "history/trade_history.h"

namespace tovek::questions {
namespace {

std::string Dashed(std::string_view name) { return "--" + std::string(name); }

std::optional<std::uint64_t> WholeNumber(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> SetWhole(const OptionDescription& described, std::string_view text, OptionValues& v) {
  const std::optional<std::uint64_t> number = WholeNumber(text);
  if (!number || *number < described.least || *number > described.most) {
    return Dashed(described.name) + " takes a whole number from " + std::to_string(described.least) + " to " +
           std::to_string(described.most) + ", got '" + std::string(text) + "'";
  }
  if (described.name == "jobs") v.jobs = static_cast<unsigned>(*number);
  if (described.name == "paths") {
    v.simulation.paths = *number;
    v.paths_given = true;
  }
  if (described.name == "seed") v.simulation.seed = *number;
  if (described.name == "budget") v.simulation.step_budget = *number;
  if (described.name == "work") v.work = *number;
  if (described.name == "points") v.points = *number;
  if (described.name == "resamples") v.resamples = *number;
  return std::nullopt;
}

// The form of the command whose model the request names, or else its form
// without a model's name: kelly WIN_RATE … beside kelly history ….
const Form* FindForm(std::string_view command, std::optional<std::string_view> model) {
  for (const Form& form : Forms()) {
    if (form.command == command && form.model_word && model && *model == ModelName(form.model)) return &form;
  }
  for (const Form& form : Forms()) {
    if (form.command == command && !form.model_word) return &form;
  }
  return nullptr;
}

bool TakesModel(std::string_view command) {
  return std::ranges::any_of(Forms(), [&](const Form& f) { return f.command == command && f.model_word; });
}

std::size_t LeadCount(std::string_view command) {
  for (const Form& form : Forms()) {
    if (form.command == command) return form.lead.size();
  }
  return 0;
}

// Words appended one by one: GCC 12 at -O3 warns falsely (-Wrestrict)
// about " " + a temporary string.
void AddWord(std::string& text, std::string_view word) {
  text += ' ';
  text += word;
}

std::string FormName(const Form& form) {
  std::string name(form.command);
  if (form.model_word) AddWord(name, ModelName(form.model));
  return name;
}

// "goal GOAL HORIZON takes a model: fixed-amount or fixed-ratio", from the
// command's forms, and the word seen in its place if there was one.
std::string ModelMissing(std::string_view command, std::optional<std::string_view> seen) {
  std::string text(command);
  std::vector<std::string_view> models;
  for (const Form& form : Forms()) {
    if (form.command != command) continue;
    if (models.empty()) {
      for (const EntryWords& entry : form.lead) AddWord(text, entry.name);
    }
    models.push_back(ModelName(form.model));
  }
  text += " takes a model: ";
  for (std::size_t i = 0; i < models.size(); ++i) {
    if (i > 0) text += i + 1 == models.size() ? " or " : ", ";
    text += models[i];
  }
  if (seen) text += ", got '" + std::string(seen->substr(0, 60)) + "'";
  return text;
}

std::string UnknownCommand(std::string_view command, Source source) {
  if (source == Source::BatchLine) {
    return "unknown model '" + std::string(command.substr(0, 60)) + "'; expected " + CommandList(true);
  }
  if (command.starts_with('-')) return "unknown option '" + std::string(command) + "'";
  return "unknown command '" + std::string(command) + "'; expected " + CommandLineWords();
}

}  // namespace

std::optional<std::string> SetOption(const OptionDescription& described, const std::optional<std::string>& value,
                                     OptionValues& v) {
  if (described.kind == OptionKind::Flag) {
    if (value) return Dashed(described.name) + " takes no value";
    if (described.name == "json") v.json = true;
    if (described.name == "win-rate") v.win_rate = true;
    if (described.name == "monte-carlo") v.monte_carlo = true;
    if (described.name == "skip-bad") v.skip_bad = true;
    return std::nullopt;
  }
  if (!value) return Dashed(described.name) + " needs a value";
  switch (described.kind) {
    case OptionKind::Whole: return SetWhole(described, *value, v);
    case OptionKind::Entry:
      // Read and tested as an entry, with the others.
      if (described.name == "confidence") v.confidence = *value;
      if (described.name == "target") v.target = *value;
      if (described.name == "floor") v.floor = *value;
      return std::nullopt;
    case OptionKind::ChartFile:
      if (!value->ends_with(".svg") && !value->ends_with(".png")) {
        return Dashed(described.name) + " takes a file ending in .svg or .png";
      }
      v.plot = *value;
      return std::nullopt;
    case OptionKind::Text:
      if (value->empty()) return Dashed(described.name) + " needs a value";
      if (described.name == "column") v.column = *value;
      if (described.name == "unit") {
        history::HistoryFormat format;
        if (!history::SetHistoryUnit(*value, format)) {
          return "--unit takes 円, 千円, 万円, 百万円 or 億円, got '" + *value + "'";
        }
        v.unit = *value;
      }
      if (described.name == "where") {
        if (value->find('=') == std::string::npos || value->front() == '=') {
          return "--where takes COLUMN=VALUE, got '" + *value + "'";
        }
        v.where.push_back(*value);
      }
      return std::nullopt;
    case OptionKind::Choice:
      if (std::ranges::find(described.choices, *value) == described.choices.end()) {
        std::string choices;
        for (const std::string_view choice : described.choices) {
          if (!choices.empty()) choices += choice == described.choices.back() ? " or " : ", ";
          choices += choice;
        }
        return Dashed(described.name) + " takes " + choices + ", got '" + *value + "'";
      }
      if (described.name == "encoding") v.encoding = *value;
      return std::nullopt;
    case OptionKind::Flag: break;
  }
  return std::nullopt;
}

std::variant<Request, UsageAnswer> MatchRequest(std::span<const std::string_view> words,
                                                std::span<const GivenOption> options, Source source) {
  if (words.empty()) {
    if (source == Source::BatchLine) return UsageAnswer{"the line has options but no request"};
    return UsageAnswer{"no command given; expected " + CommandLineWords()};
  }
  const std::string_view command = words[0];
  if (!IsCommand(command)) return UsageAnswer{UnknownCommand(command, source)};
  const std::size_t lead = LeadCount(command);
  std::optional<std::string_view> model;
  if (TakesModel(command)) {
    if (words.size() > 1 + lead) model = words[1 + lead];
    if (!FindForm(command, model)) return UsageAnswer{ModelMissing(command, model)};
  }
  const Form& form = *FindForm(command, model);
  if (source == Source::BatchLine && !form.in_batch) {
    std::string reason(command);
    AddWord(reason, form.not_in_batch_because);
    reason += " and runs as a command of its own, not as a batch line";
    return UsageAnswer{reason};
  }

  Request request{&form, {}, {}};
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (form.model_word && i == 1 + lead) continue;  // the model's name
    request.entries.emplace_back(words[i]);
  }
  const std::size_t expected = form.lead.size() + form.entries.size();
  if (source == Source::BatchLine) {
    while (request.entries.size() > expected && request.entries.back().empty()) request.entries.pop_back();
  }
  if (request.entries.size() != expected) {
    return UsageAnswer{FormName(form) + " takes " + std::to_string(expected) + " entries, " +
                       (source == Source::BatchLine ? "the line has " : "got ") +
                       std::to_string(request.entries.size())};
  }
  // "ever" is a horizon without end, one kind of entry: where a form's
  // horizon is a count of bets, every form says so alike.
  for (std::size_t i = 0; i < form.lead.size(); ++i) {
    if (request.entries[i] == "ever" && !form.lead[i].OrEver() && form.lead[i].name == "HORIZON") {
      return UsageAnswer{std::string(form.command) + " takes a HORIZON of whole bets, not ever"};
    }
  }
  for (const GivenOption& given : options) {
    if (!TakesOption(form, given.described->name)) {
      return UsageAnswer{FormName(form) + " takes no option " + Dashed(given.described->name)};
    }
    if (std::optional<std::string> wrong = SetOption(*given.described, given.value, request.options)) {
      return UsageAnswer{*wrong};
    }
  }
  // A batch line's answer is its one line: it draws no chart.
  if (source == Source::BatchLine && !request.options.plot.empty()) {
    return UsageAnswer{"--plot draws a chart from a command of its own, not from a batch line"};
  }
  if (request.options.target && request.options.plot.empty()) {
    return UsageAnswer{"--target marks the chart and needs --plot"};
  }
  if (request.options.floor && request.options.plot.empty()) {
    return UsageAnswer{"--floor sets the chart's axis and needs --plot"};
  }
  // The simulation's settings, and the exact computation's, each only for
  // its own way.
  for (const GivenOption& given : options) {
    const std::string_view name = given.described->name;
    const bool simulation = name == "paths" || name == "seed" || name == "budget";
    // A history's questions resample wherever no lattice serves, and take
    // the simulation's settings with or without --monte-carlo.
    const bool resamples_anyway = request.form->model == Model::History;
    if (simulation && TakesOption(*request.form, "monte-carlo") && !resamples_anyway && !request.options.monte_carlo) return UsageAnswer{Dashed(name) + " is for --monte-carlo"};
    if (name == "work" && request.options.monte_carlo) return UsageAnswer{"--work is for the exact computation, not --monte-carlo"};
  }
  return request;
}

std::variant<Request, UsageAnswer> MatchBatchFields(std::span<const std::string_view> fields) {
  const std::string_view command = fields.empty() ? std::string_view() : fields[0];
  std::vector<std::string_view> words;
  std::vector<GivenOption> options;
  for (const std::string_view field : fields) {
    if (field.starts_with("--") && !words.empty()) {
      const std::size_t equals = field.find('=');
      const std::string_view name = field.substr(2, equals == std::string_view::npos ? equals : equals - 2);
      const OptionDescription* described = FindOption(name);
      if (described != nullptr && CommandTakesOption(command, name)) {
        if (described->program_wide) {
          return UsageAnswer{Dashed(name) + " is set for the whole batch, not for one line"};
        }
        const bool has_value = equals != std::string_view::npos;
        if (has_value || described->kind == OptionKind::Flag) {
          options.push_back({described, has_value ? std::optional<std::string>(field.substr(equals + 1))
                                             : std::nullopt});
          continue;
        }
      }
    }
    words.push_back(field);
  }
  return MatchRequest(words, options, Source::BatchLine);
}

std::string UsageLine(const Form& form) {
  std::string line = "tovek-calc";
  AddWord(line, form.command);
  for (const EntryWords& entry : form.lead) {
    AddWord(line, entry.name);
    if (entry.OrEver()) line += "|ever";
  }
  if (form.model_word) AddWord(line, ModelName(form.model));
  for (const EntryWords& entry : form.entries) AddWord(line, entry.name);
  for (const std::string_view name : form.options) {
    const OptionDescription& described = *FindOption(name);
    AddWord(line, "[--");
    line += name;
    if (!described.value_name.empty()) AddWord(line, described.value_name);
    line += ']';
  }
  return line;
}

}  // namespace tovek::questions
