// SPDX-License-Identifier: MIT
// Every request tovek-calc answers, described once: its words, its entries
// in order with the window's labels and units, and the options it takes.
// Parsing, usage, --help, completion, the sweep's choice of entry, the
// chart's titles and the JSON fields all read this description.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "questions/option_values.h"

#include "planning/executor.h"
#include "questions/answer.h"
#include "ruin/entry_range.h"

namespace tovek::questions {

// The two pages, and a trade history, whose bets are draws from its results.
enum class Model { FixedAmount, FixedRatio, History };

// "fixed-amount", "fixed-ratio" or "history", and the page's own name,
// 定額 or 定率 (取引の記録 for a history).
std::string_view ModelName(Model model);
std::string_view PageName(Model model);

// What an entry holds: the range it must lie in, and the refusal, in the
// form's own words, of a value outside it.
struct EntryKind {
  EntryRange range;
  std::string_view refusal;
  constexpr bool operator==(const EntryKind&) const = default;
};

// One entry: its name in usage lines and in the answer functions, its
// label and unit as the window shows them (the unit may be empty), and its
// kind.
struct EntryWords {
  std::string_view name;
  std::string_view label;
  std::string_view unit;
  EntryKind kind;
  // The word "ever" may stand for it: a horizon without end.
  bool OrEver() const { return kind.range == EntryRange::HorizonOrEver; }
};

// An option's kind is the alternative of its binding, in this order.
enum class OptionKind {
  Flag,       // --name, no value
  Whole,      // a whole number in [least, most]
  Entry,      // a number read as an entry: its errors are the entry's
  ChartFile,  // a file ending in .svg or .png
  Text,       // any text the binding accepts
  Choice,     // one of `choices`
};

// Where an option's value goes. The options are a constexpr table, so each
// binding is built at compile time and a null target stops the build there:
// an option that binds nowhere does not compile. constexpr, not consteval:
// clang 14 emits a lambda's static invoker with its arguments lost when the
// lambda is converted inside an immediate invocation, and the store then
// writes through a null pointer.
constexpr void MustBind(bool bound) {
  if (!bound) throw "an option must bind to a value";
}

struct FlagBinding {
  constexpr FlagBinding(bool OptionValues::*to) : member(to) { MustBind(to != nullptr); }
  bool OptionValues::*member;
};
struct WholeBinding {
  constexpr WholeBinding(std::uint64_t low, std::uint64_t high, void (*to)(OptionValues&, std::uint64_t))
      : least(low), most(high), store(to) {
    MustBind(to != nullptr && low <= high);
  }
  std::uint64_t least;
  std::uint64_t most;
  void (*store)(OptionValues&, std::uint64_t);
};
// The text, kept to be read and tested as an entry, with the others.
struct EntryBinding {
  constexpr EntryBinding(void (*to)(OptionValues&, std::string_view)) : store(to) {
    MustBind(to != nullptr);
  }
  void (*store)(OptionValues&, std::string_view);
};
struct ChartFileBinding {
  constexpr ChartFileBinding(std::string OptionValues::*to) : member(to) {
    MustBind(to != nullptr);
  }
  std::string OptionValues::*member;
};
// Stores a text that is not empty, or gives the reason it is wrong.
struct TextBinding {
  constexpr TextBinding(std::optional<std::string> (*to)(OptionValues&, std::string_view)) : store(to) {
    MustBind(to != nullptr);
  }
  std::optional<std::string> (*store)(OptionValues&, std::string_view);
};
struct ChoiceBinding {
  constexpr ChoiceBinding(std::span<const std::string_view> list, void (*to)(OptionValues&, std::string_view),
                          bool empty_missing = false)
      : choices(list), store(to), empty_is_missing(empty_missing) {
    MustBind(to != nullptr && !list.empty());
  }
  std::span<const std::string_view> choices;
  void (*store)(OptionValues&, std::string_view);
  // An empty value is refused as missing ("needs a value"), not as a
  // choice it is not: --unit said so when it was a text.
  bool empty_is_missing;
};
using OptionBinding =
    std::variant<FlagBinding, WholeBinding, EntryBinding, ChartFileBinding, TextBinding, ChoiceBinding>;

// The value a command's forms start from instead of the option's own.
struct CommandDefault {
  std::string_view command;
  std::string_view value;
};

// What an option is before it is given: a value, stored as if given, or
// the words for what its absence means; neither for an option whose
// absence is plain (a flag, --plot).
struct OptionDefault {
  std::string_view value = {};
  std::span<const CommandDefault> of_command = {};
  std::string_view absent = {};
};

// How an option depends on another: it goes only with it (on forms that
// take the other) or never with it; refused with "--name " + refusal.
struct OptionDependency {
  std::string_view other;
  bool needs;
  std::string_view refusal;
  // A history's questions resample wherever no lattice serves, and take
  // the simulation's settings without --monte-carlo.
  bool pages_only = false;
};

struct OptionDescription {
  std::string_view name;        // without "--"
  OptionBinding binding;
  std::string_view value_name;  // in usage lines; empty for a flag
  OptionDefault start;
  std::string_view help;
  // Set for the whole program, not for one request: not a field of a batch
  // line.
  bool program_wide = false;
  std::span<const OptionDependency> dependencies = {};
  // Why a batch line may not hold it, after "--name "; empty where it may.
  std::string_view not_in_batch_line = {};
  // What it makes of the answer of any form, which every form takes it
  // for, in the usage's words after "Any form takes --name for"; empty for
  // an option of some forms.
  std::string_view in_every_form = {};

  constexpr OptionKind Kind() const { return static_cast<OptionKind>(binding.index()); }
  // The choices of a Choice; none for any other kind.
  std::span<const std::string_view> Choices() const;
};

// "default 1000000; fan 100000", "default every core", or empty: the
// option's default as --help and the manual page state it.
std::string DefaultWords(const OptionDescription& option);

// Every option, in the order of --help.
std::span<const OptionDescription> Options();
const OptionDescription* FindOption(std::string_view name);

enum class Question { Page, Capital, BetRate, Kelly, Doubt, Within, Curve, Goal, Drawdown, History, Stake, Fan, Sweep, Heatmap };

class Entries;
struct Form;
struct Request;

// A form's answer: its entries by name, the request for its options and
// its history, and where nested work runs. Entries out of their range are
// refused in the order the function asks; an exception becomes the
// request's ErrorAnswer.
using AnswerFunction = Answer (*)(const Entries& entries, const Request& request, planning::Executor& executor);

// How the program writes a form's answer: as one answer; as the answer's
// table of points before it (a curve); or as rows streamed one by one (a
// sweep, which is planned rather than answered).
enum class FormOutput { OneAnswer, TableThenAnswer, Rows };

// One form of a request: `command` [lead entries] [model] entries.
struct Form {
  Question question;
  std::string_view command;
  Model model;                       // the page whose entries it reads
  bool model_word;                   // the model's name follows the command
  std::span<const EntryWords> lead;  // before the model's name: within's HORIZON, goal's GOAL HORIZON
  std::span<const EntryWords> entries;
  std::span<const std::string_view> options;  // names, beside EveryFormsOptions()
  AnswerFunction answer;
  bool in_batch;                     // a batch line may hold it
  // Why a batch line may not, in the words "sweep <…> and runs as a
  // command of its own".
  std::string_view not_in_batch_because = {};
  FormOutput output = FormOutput::OneAnswer;
};

// Every form, in the order of the usage text.
std::span<const Form> Forms();

// The forms whose first word is `command`.
bool IsCommand(std::string_view command);
// The options every form takes beside its own, those whose description
// says what they make of any form's answer: --json.
std::span<const std::string_view> EveryFormsOptions();
bool EveryFormTakes(std::string_view option);
bool TakesOption(const Form& form, std::string_view option);
// Whether any form of `command` takes the option: a batch line's field is
// an option only then.
bool CommandTakesOption(std::string_view command, std::string_view option);

// What each command answers, for --help, in the order of the usage text.
struct CommandHelp {
  std::string_view command;
  std::string_view help;
  std::span<const std::string_view> choices = {};  // Choice
};
std::span<const CommandHelp> CommandHelps();

// The commands joined as a sentence, "fixed-amount, …, goal or drawdown";
// only those a batch line may hold, or every one.
std::string CommandList(bool batch_only);
// Every command, then the program's modes: what the command line expects.
std::string CommandLineWords();

// The page's entries, in the order of the command line, and its form.
std::span<const EntryWords> PageEntries(Model model);
const Form& PageForm(Model model);

}  // namespace tovek::questions
