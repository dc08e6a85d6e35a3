// SPDX-License-Identifier: MIT
#include "questions/request.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

#include "questions/entry_words.h"

namespace tovek::questions {
namespace {

// Turns a request's words and options into a Request tied to one form of the description, or into
// a usage answer with the first reason it is wrong. MatchBatchFields sorts a line's fields into
// words and options and hands both to MatchRequest. That picks the form, copies its starting
// values, counts the entries, stores each option and checks the rules between options last.
// Defaults and typed values pass through the same SetValue, so both meet the same checks. The
// table of starting values is built on first use, kept for later calls and copied into each
// request.
std::string Dashed(std::string_view name) { return "--" + std::string(name); }

std::optional<std::uint64_t> WholeNumber(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "12x" parses as 12 but stops before the x. A number past
  // 64 bits comes back as an error, and a sign or leading space is no digit to from_chars, so "-1"
  // and " 5" are refused too.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Both bounds are inclusive. Text that is no number and a number out of bounds get the same
// message, and v is left untouched in either case.
std::optional<std::string> SetWhole(const OptionDescription& described, const WholeBinding& whole,
                                    std::string_view text, OptionValues& v) {
  const std::optional<std::uint64_t> number = WholeNumber(text);
  if (!number || *number < whole.least || *number > whole.most) {
    return Dashed(described.name) + " takes a whole number from " + std::to_string(whole.least) + " to " +
           std::to_string(whole.most) + ", got '" + std::string(text) + "'";
  }
  whole.store(v, *number);
  return std::nullopt;
}

std::string ChoiceList(std::span<const std::string_view> choices) {
  std::string list;
  for (const std::string_view choice : choices) {
    // The last choice is recognised by its text, not its position, so the choices must differ from
    // one another: a, b, c gives "a, b or c".
    if (!list.empty()) list += choice == choices.back() ? " or " : ", ";
    list += choice;
  }
  return list;
}

// The reason a valued option's text is wrong for its binding, or nothing
// once it is stored.
std::optional<std::string> SetValue(const OptionDescription& described, const std::string& value,
                                    OptionValues& v) {
  // One overload for each kind of binding: std::visit does not compile if a kind is left without
  // one. It holds references and lives just for the visit.
  struct Store {
    const OptionDescription& described;
    const std::string& value;
    OptionValues& v;
    // SetOption deals with flags before it gets here, so this answers a flag that was given a
    // default text in the description, which DefaultsOf then throws on.
    std::optional<std::string> operator()(const FlagBinding&) const {
      return Dashed(described.name) + " takes no value";
    }
    std::optional<std::string> operator()(const WholeBinding& whole) const {
      return SetWhole(described, whole, value, v);
    }
    // The text is stored as typed and no reason is returned, whatever it holds, even when it is
    // empty.
    std::optional<std::string> operator()(const EntryBinding& entry) const {
      entry.store(v, value);
      return std::nullopt;
    }
    std::optional<std::string> operator()(const ChartFileBinding& chart) const {
      // The endings are compared with case, so "a.SVG" is refused.
      if (!value.ends_with(".svg") && !value.ends_with(".png")) {
        return Dashed(described.name) + " takes a file ending in .svg or .png";
      }
      v.*chart.member = value;
      return std::nullopt;
    }
    std::optional<std::string> operator()(const TextBinding& text) const {
      if (value.empty()) return Dashed(described.name) + " needs a value";
      // This binding's store does its own checking, and its reason is passed on as it is.
      return text.store(v, value);
    }
    std::optional<std::string> operator()(const ChoiceBinding& choice) const {
      // The search comes before the test for empty text because an empty value may itself be a
      // listed choice. empty_is_missing changes the wording of a refusal, not whether the value is
      // refused.
      if (std::ranges::find(choice.choices, value) == choice.choices.end()) {
        if (value.empty() && choice.empty_is_missing) return Dashed(described.name) + " needs a value";
        return Dashed(described.name) + " takes " + ChoiceList(choice.choices) + ", got '" + value + "'";
      }
      choice.store(v, value);
      return std::nullopt;
    }
  };
  return std::visit(Store{described, value, v}, described.binding);
}

bool Given(std::span<const GivenOption> options, std::string_view name) {
  return std::ranges::any_of(options, [&](const GivenOption& given) { return given.described->name == name; });
}

// The rule of one given option that the request breaks: what a batch line
// may not hold, then its dependencies on others.
std::optional<std::string> BrokenRule(const Form& form, const OptionDescription& described,
                                      std::span<const GivenOption> options, Source source) {
  if (source == Source::BatchLine && !described.not_in_batch_line.empty()) {
    return Dashed(described.name) + " " + std::string(described.not_in_batch_line);
  }
  for (const OptionDependency& dependency : described.dependencies) {
    // Rules marked pages_only do not bind a form whose model is History.
    if (dependency.pages_only && form.model == Model::History) continue;
    // MatchRequest has already refused options the form does not take, so a rule that needs such
    // an option could not be met on this form. It is skipped instead.
    if (!TakesOption(form, dependency.other)) continue;
    // One comparison covers both kinds of rule: with needs true the other option must be given,
    // with needs false it must be absent.
    if (Given(options, dependency.other) != dependency.needs) {
      return Dashed(described.name) + " " + std::string(dependency.refusal);
    }
  }
  return std::nullopt;
}

// A chart's option: one a batch line may not hold, or one that goes with
// the chart's file.
bool OfChart(const OptionDescription& described) {
  if (!described.not_in_batch_line.empty()) return true;
  return std::ranges::any_of(described.dependencies, [](const OptionDependency& dependency) {
    const OptionDescription* other = FindOption(dependency.other);
    return other != nullptr && std::holds_alternative<ChartFileBinding>(other->binding);
  });
}

// The first rule between the given options that the request breaks. The
// chart's rules come first, in the description's order (--plot, --target,
// --floor), whatever order they were given in; then the rules of the
// computation's way, in the order given.
std::optional<std::string> BrokenDependency(const Form& form, std::span<const GivenOption> options,
                                            Source source) {
  for (const OptionDescription& described : Options()) {
    if (!OfChart(described) || !Given(options, described.name)) continue;
    if (std::optional<std::string> broken = BrokenRule(form, described, options, source)) return broken;
  }
  for (const GivenOption& given : options) {
    // The chart's options had their turn in the loop above.
    if (OfChart(*given.described)) continue;
    if (std::optional<std::string> broken = BrokenRule(form, *given.described, options, source)) return broken;
  }
  return std::nullopt;
}

// Each option's default, stored as if it were given; a command's own
// default over it.
OptionValues DefaultsOf(std::string_view command) {
  OptionValues values;
  for (const OptionDescription& option : Options()) {
    std::string_view start = option.start.value;
    for (const CommandDefault& of_command : option.start.of_command) {
      if (of_command.command == command) start = of_command.value;
    }
    // An empty default means the option has none, and the values keep what OptionValues starts
    // with. An empty text therefore cannot be stated as a default.
    if (start.empty()) continue;
    // A default that fails its own option's checks is a mistake in the description, not in the
    // request, so it throws instead of becoming a usage answer. It surfaces at the first call of
    // StartingValues, and again at later calls, since a static whose initialiser throws is tried
    // again.
    if (const std::optional<std::string> wrong = SetValue(option, std::string(start), values)) {
      throw std::logic_error("the description's default of " + Dashed(option.name) + " is wrong: " + *wrong);
    }
  }
  return values;
}

}  // namespace

const OptionValues& StartingValues(const Form& form) {
  // Built once for every form, in the order of Forms(): a batch line copies
  // its form's values and parses no default.
  static const std::vector<OptionValues> starting = [] {
    std::vector<OptionValues> all;
    for (const Form& f : Forms()) all.push_back(DefaultsOf(f.command));
    return all;
  }();
  // The form's index is its distance from the first of Forms(), so the argument must be a
  // reference into that sequence. A copy of a form would give a meaningless distance.
  return starting.at(static_cast<std::size_t>(&form - Forms().data()));
}

namespace {

// The form of the command whose model the request names, or else its form
// without a model's name: kelly WIN_RATE … beside kelly history ….
const Form* FindForm(std::string_view command, std::optional<std::string_view> model) {
  for (const Form& form : Forms()) {
    if (form.command == command && form.model_word && model && *model == ModelName(form.model)) return &form;
  }
  // Reached when no form matched by model name, so the word in the model's place stays an ordinary
  // entry. A command whose forms all name a model ends with null, which MatchRequest turns into
  // ModelMissing.
  for (const Form& form : Forms()) {
    if (form.command == command && !form.model_word) return &form;
  }
  return nullptr;
}

// One form with a model word is enough, even if the command also has a form without one.
bool TakesModel(std::string_view command) {
  return std::ranges::any_of(Forms(), [&](const Form& f) { return f.command == command && f.model_word; });
}

// The first form answers for the whole command, because the model's position must be known before
// the form is. The forms of one command therefore need equal numbers of lead entries.
std::size_t LeadCount(std::string_view command) {
  for (const Form& form : Forms()) {
    if (form.command == command) return form.lead.size();
  }
  return 0;
}

void AddWord(std::string& text, std::string_view word) { text += " " + std::string(word); }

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
    // The list of models is empty just at the command's first form, so the lead entries are
    // written once.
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
  // The word is cut to 60 characters so that a long field does not swell the message.
  if (seen) text += ", got '" + std::string(seen->substr(0, 60)) + "'";
  return text;
}

std::string UnknownCommand(std::string_view command, Source source) {
  if (source == Source::BatchLine) {
    return "unknown model '" + std::string(command.substr(0, 60)) + "'; expected " + CommandList(true);
  }
  // On the command line a word with a dash in the command's place is reported as an option. A
  // batch line has returned above, so there the same word is an unknown model.
  if (command.starts_with('-')) return "unknown option '" + std::string(command) + "'";
  return "unknown command '" + std::string(command) + "'; expected " + CommandLineWords();
}

}  // namespace

std::optional<std::string> SetOption(const OptionDescription& described, const std::optional<std::string>& value,
                                     OptionValues& v) {
  if (const auto* flag = std::get_if<FlagBinding>(&described.binding)) {
    if (value) return Dashed(described.name) + " takes no value";
    v.*flag->member = true;
    return std::nullopt;
  }
  // A missing value and an empty one differ: "--name" without a value is refused here, while
  // "--name=" passes an empty text on, and the binding decides.
  if (!value) return Dashed(described.name) + " needs a value";
  return SetValue(described, *value, v);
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
    // The model follows the command and its lead entries: in "goal GOAL HORIZON fixed-ratio" lead
    // is 2, so the model is words[3]. With too few words it stays unset, and a command that has no
    // form without a model is refused below.
    if (words.size() > 1 + lead) model = words[1 + lead];
    if (!FindForm(command, model)) return UsageAnswer{ModelMissing(command, model)};
  }
  // The dereference relies on the checks above: IsCommand has accepted the command, and one with
  // model words has been looked up already. A command without them matches in FindForm's second
  // loop.
  const Form& form = *FindForm(command, model);
  if (source == Source::BatchLine && !form.in_batch) {
    std::string reason(command);
    AddWord(reason, form.not_in_batch_because);
    reason += " and runs as a command of its own, not as a batch line";
    return UsageAnswer{reason};
  }

  // The starting values are copied, so options stored below do not reach the shared table. Both
  // history pointers stay null for the caller to fill.
  Request request{&form, {}, StartingValues(form)};
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (form.model_word && i == 1 + lead) continue;  // the model's name
    request.entries.emplace_back(words[i]);
  }
  const std::size_t expected = form.lead.size() + form.entries.size();
  // Just the surplus is dropped: with 2 entries expected, "x" and three empty fields shrink to "x"
  // and one empty entry. A surplus field with text stops the loop, and the count is then refused.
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
    // The count check above guarantees that entries[i] exists for each lead entry, since those
    // come first.
    if (request.entries[i] == "ever" && form.lead[i].kind == entry_words::kBetCountKind) {
      return UsageAnswer{std::string(form.command) + " takes a " + std::string(form.lead[i].name) +
                         " of whole bets, not ever"};
    }
  }
  for (const GivenOption& given : options) {
    // This must precede SetOption and BrokenDependency, which both work on options the form is
    // known to take.
    if (!TakesOption(form, given.described->name)) {
      return UsageAnswer{FormName(form) + " takes no option " + Dashed(given.described->name)};
    }
    if (std::optional<std::string> wrong = SetOption(*given.described, given.value, request.options)) {
      return UsageAnswer{*wrong};
    }
  }
  // Rules between options come last, so a wrong value is reported before a broken combination.
  if (std::optional<std::string> broken = BrokenDependency(form, options, source)) return UsageAnswer{*broken};
  return request;
}

std::variant<Request, UsageAnswer> MatchBatchFields(std::span<const std::string_view> fields) {
  const std::string_view command = fields.empty() ? std::string_view() : fields[0];
  std::vector<std::string_view> words;
  std::vector<GivenOption> options;
  for (const std::string_view field : fields) {
    // The first field is kept as a word even if it starts with "--", because options are
    // recognised by the command it names.
    if (field.starts_with("--") && !words.empty()) {
      const std::size_t equals = field.find('=');
      // In "--paths=50" equals is 7, so the name is the 5 characters after the dashes. Without an
      // equals sign npos serves as the length and takes the rest of the field.
      const std::string_view name = field.substr(2, equals == std::string_view::npos ? equals : equals - 2);
      const OptionDescription* described = FindOption(name);
      if (described != nullptr && CommandTakesOption(command, name)) {
        // Tested before the value, so a program-wide option is refused with or without one.
        if (described->program_wide) {
          return UsageAnswer{Dashed(name) + " is set for the whole batch, not for one line"};
        }
        const bool has_value = equals != std::string_view::npos;
        // A valued option without "=" falls through and counts as an entry. A flag with "=" is
        // taken as an option, so that SetOption can refuse its value.
        if (has_value || described->Kind() == OptionKind::Flag) {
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
    // Each name a form lists must be in the description, as the lookup is dereferenced unchecked.
    const OptionDescription& described = *FindOption(name);
    AddWord(line, "[--");
    line += name;
    if (!described.value_name.empty()) AddWord(line, described.value_name);
    line += ']';
  }
  return line;
}

}  // namespace tovek::questions
