// SPDX-License-Identifier: MIT
#include "questions/description.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "history/history_paths.h"
#include "planning/drawdown_simulation.h"

namespace tovek::questions {
namespace {

// Keeps the options and the commands' help as constexpr tables and answers questions about them by
// linear search. An option's row joins its words to a binding, through which a given value reaches
// an OptionValues. The smaller arrays and store functions above the tables are pieces that rows
// point at rather than copy, so they need static storage and must be defined first. Functions
// about commands, forms or pages walk Forms() instead; a command's help row and its forms are tied
// only by the spelling of the command.
constexpr std::uint64_t kMostWhole = std::numeric_limits<std::uint64_t>::max();

// A help text joined at compile time from words and whole numbers, so that
// a limit defined where it is checked is stated as it is defined there. A
// text that outgrows its room does not compile.
class JoinedHelp {
 public:
  // Appends byte by byte, so a multi-byte UTF-8 character takes several places of the room.
  constexpr JoinedHelp& operator+=(std::string_view words) {
    for (const char c : words) Push(c);
    return *this;
  }
  // In full, as the refusal of a value above it writes it.
  constexpr JoinedHelp& operator+=(std::uint64_t number) {
    // Twenty digits are enough for any 64-bit value: the largest, 18446744073709551615, has
    // exactly twenty.
    std::array<char, 20> reversed{};
    std::size_t count = 0;
    // Takes digits from the right, so they are pushed back in reverse: 305 is stored as 5, 0, 3
    // and written 3, 0, 5. The test comes after the first digit so that zero still writes "0".
    do {
      reversed[count++] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number != 0);
    while (count > 0) Push(reversed[--count]);
    return *this;
  }
  // The view points into this object's own array, so the object must outlive it. kPathsHelp does,
  // being a constant at namespace scope; a view of a temporary would dangle.
  constexpr std::string_view Text() const { return {chars_.data(), size_}; }

 private:
  constexpr void Push(char c) {
    // A throw reached while a constexpr variable is initialised is not a constant expression, so
    // the compiler rejects the build; this is what enforces the room.
    if (size_ == chars_.size()) throw "a help text outgrew its room";
    chars_[size_++] = c;
  }
  // Counted in bytes and without a terminating zero; only the first size_ of them are text.
  std::array<char, 160> chars_{};
  std::size_t size_ = 0;
};

// Drawdown's simulation and a history's paths each have their own cap.
constexpr JoinedHelp kPathsHelp = [] {
  // The lambda runs during compilation, so a change to either cap alters the help text with no
  // edit here, and a cap with more digits is still checked against the room.
  JoinedHelp help;
  help += "within, drawdown --monte-carlo, fan: the paths, for drawdown at most ";
  help += planning::kMostDrawdownPaths;
  help += " and for fan at most ";
  help += history::kMostHistoryPaths;
  return help;
}();

// The row's ChoiceBinding keeps only a span of this array, so it must live as long as the option
// table. The same holds for kUnits.
constexpr std::array<std::string_view, 2> kEncodings{"utf-8", "cp932"};
// As the history reader names them, smallest first.
constexpr std::array<std::string_view, 5> kUnits{"円", "千円", "万円", "百万円", "億円"};

// Overrides the option's own default for one command: --paths starts at 1000000, but at 100000 for
// fan. DefaultWords lists such pairs after the general default.
constexpr std::array<CommandDefault, 1> kFanPaths{{{"fan", "100000"}}};

// The true means the option goes only with the other one; the text is completed with the option's
// name in front, as in "--target marks the chart and needs --plot".
constexpr std::array<OptionDependency, 1> kForChart{{{"plot", true, "marks the chart and needs --plot"}}};
constexpr std::array<OptionDependency, 1> kForChartAxis{{{"plot", true, "sets the chart's axis and needs --plot"}}};
// The last true is pages_only: the rule binds the pages' forms, while a history's questions may
// take these settings without --monte-carlo.
constexpr std::array<OptionDependency, 1> kForSimulation{{{"monte-carlo", true, "is for --monte-carlo", true}}};
// Here false reverses the rule: the option is refused when --monte-carlo is given, since a limit
// on state updates means nothing to a simulation.
constexpr std::array<OptionDependency, 1> kForExact{
    {{"monte-carlo", false, "is for the exact computation, not --monte-carlo"}}};

// An empty result means the text was accepted. Any text passes here; whether the table has such a
// column is not tested at this point.
std::optional<std::string> StoreColumn(OptionValues& v, std::string_view text) {
  v.column = std::string(text);
  return std::nullopt;
}

// Needs an equals sign with at least one character before it: "A=1" and "A=" pass, "A" and "=1"
// are refused. The search comes first because front() on an empty view is undefined, and an empty
// text already fails the search.
std::optional<std::string> StoreWhere(OptionValues& v, std::string_view text) {
  if (text.find('=') == std::string_view::npos || text.front() == '=') {
    return "--where takes COLUMN=VALUE, got '" + std::string(text) + "'";
  }
  // Appends rather than replaces, which is what lets the option be given several times with every
  // condition kept.
  v.where.emplace_back(text);
  return std::nullopt;
}

// Fields are positional, in the order OptionDescription declares them, so a row that sets a late
// one must fill those before it, as --plot does with false and {}. The order of rows is the order
// of --help. Bounds in a WholeBinding are inclusive. Defaults are written as text, the form in
// which a given value arrives, so keep each one inside its own bounds.
constexpr std::array<OptionDescription, 19> kOptions{{
    // Any answer may be written as JSON, whatever its form.
    {"json", FlagBinding(&OptionValues::json), "", {}, "one JSON object for each answer, on stdout", true, {}, {},
     "one JSON object instead of the sentence"},
    {"jobs", WholeBinding(1, 1024, [](OptionValues& v, std::uint64_t n) { v.jobs = static_cast<unsigned>(n); }),
     "N", {.absent = "every core"}, "threads for a batch, a sweep or a simulation", true},
    {"win-rate", FlagBinding(&OptionValues::win_rate), "", {}, "doubt: WINS is a win rate in ％"},
    {"confidence", EntryBinding([](OptionValues& v, std::string_view t) { v.confidence = t; }), "C",
     {.value = "95"}, "doubt: the confidence level in ％"},
    {"work", WholeBinding(1, 1'000'000'000'000, [](OptionValues& v, std::uint64_t n) { v.work = n; }), "W",
     {.value = "2000000000"}, "within, curve, goal, drawdown: the most state updates of the exact computation",
     false, kForExact},
    {"monte-carlo", FlagBinding(&OptionValues::monte_carlo), "", {},
     "within, drawdown: simulate instead, as an independent check"},
    {"paths", WholeBinding(1, 1'000'000'000, [](OptionValues& v, std::uint64_t n) { v.simulation.paths = n; }),
     "M", {.value = "1000000", .of_command = kFanPaths},
     kPathsHelp.Text(), false, kForSimulation},
    {"seed", WholeBinding(0, kMostWhole, [](OptionValues& v, std::uint64_t n) { v.simulation.seed = n; }), "S",
     {.value = "20261222"}, "within, drawdown --monte-carlo, doubt history, fan: the seed", false,
     kForSimulation},
    {"budget",
     WholeBinding(1, 1'000'000'000'000, [](OptionValues& v, std::uint64_t n) { v.simulation.step_budget = n; }),
     "B", {.value = "100000"}, "within --monte-carlo: the most bets of one path", false, kForSimulation},
    {"points", WholeBinding(2, 1'000'000, [](OptionValues& v, std::uint64_t n) { v.points = n; }), "N",
     {.absent = "every bet"}, "curve: N points spaced evenly in logarithm"},
    {"plot", ChartFileBinding(&OptionValues::plot), "FILE.svg|FILE.png", {},
     "sweep, curve: draw the bracket as a chart; fan: the fan", false, {},
     "draws a chart from a command of its own, not from a batch line"},
    {"target", EntryBinding([](OptionValues& v, std::string_view t) { v.target = std::string(t); }), "T", {},
     "with --plot: a line at T ％, and on a sweep the planning answers marked", false, kForChart},
    {"floor", EntryBinding([](OptionValues& v, std::string_view t) { v.floor = std::string(t); }), "F",
     {.absent = "four decades below the target, or 10^-6"}, "with --plot: the bottom of the ruin axis, F ％", false,
     kForChartAxis},
    {"column", TextBinding(StoreColumn), "NAME|N", {}, "history: the column of a table, by name or number"},
    {"unit", ChoiceBinding(kUnits, [](OptionValues& v, std::string_view t) { v.unit = std::string(t); }, true), "U",
     {.absent = "the unit written in them, else 万円"},
     "history: the unit of its figures, 円, 千円, 万円, 百万円 or 億円"},
    {"skip-bad", FlagBinding(&OptionValues::skip_bad), "", {},
     "history: skip and count the lines that are not numbers, and a broker's total lines"},
    {"where", TextBinding(StoreWhere), "COLUMN=VALUE", {},
     "history: only the rows whose field in COLUMN is VALUE; given again, each must hold"},
    {"encoding", ChoiceBinding(kEncodings, [](OptionValues& v, std::string_view t) { v.encoding = t; }),
     "utf-8|cp932",
     {.absent = "UTF-8, else CP932 where its bytes are not UTF-8, or UTF-16 after its byte-order mark"},
     "history: the file's encoding"},
    {"resamples", WholeBinding(10, 1'000'000, [](OptionValues& v, std::uint64_t n) { v.resamples = n; }), "B",
     {.value = "2000"}, "doubt history: the resamples of the history"},
}};

// The names of the options every form takes, in the order of kOptions.
constexpr std::size_t kEveryFormsCount =
    static_cast<std::size_t>(std::ranges::count_if(kOptions, [](const OptionDescription& o) { return !o.in_every_form.empty(); }));
// The array's length comes from counting with the same test as the loop, so the index cannot run
// past the end and no name is left blank. Giving another row an in_every_form text extends the
// list by itself.
constexpr std::array<std::string_view, kEveryFormsCount> kEveryFormsOptions = [] {
  std::array<std::string_view, kEveryFormsCount> names{};
  std::size_t i = 0;
  for (const OptionDescription& option : kOptions) {
    if (!option.in_every_form.empty()) names[i++] = option.name;
  }
  return names;
}();

// The size must match the rows: if one is removed and 15 stays, the array ends in an entry with an
// empty command and the build still succeeds. Line breaks inside a text are part of it, placed by
// hand to keep the lines short.
constexpr std::array<CommandHelp, 15> kCommandHelps{{
    {"fixed-amount",
     "every bet wins WIN_AMOUNT or loses LOSS_AMOUNT (万円) with the win rate in ％, from CAPITAL;\n"
     "ruin is losing it all"},
    {"fixed-ratio",
     "every bet stakes BET_RATE ％ of the capital and a win pays RATIO times the stake; ruin is\n"
     "falling to THRESHOLD"},
    {"capital",
     "the smallest capital whose upper bound is at most TARGET ％, shown rounded up; of a page, or\n"
     "of a trade history: capital history HISTORY TARGET"},
    {"bet-rate",
     "the largest bet rate of fixed-ratio whose upper bound is at most TARGET ％ (and every\n"
     "smaller one), shown rounded down; of a history of multiples of the stake, bet-rate history\n"
     "HISTORY CAPITAL THRESHOLD TARGET, where θ of the steps ln(1 + h·R), which falls as h rises,\n"
     "meets it"},
    {"kelly",
     "the growth-optimal bet rate 100·(p − (1 − p)/RATIO), with the brackets at it and at half\n"
     "of it; for a history of multiples R of the stake (kelly history), the rate maximising\n"
     "(1/m)·Σ ln(1 + h·R), by Boost's root finding"},
    {"doubt",
     "WINS of BETS measured: the exact Clopper–Pearson interval at --confidence ％, the ruin\n"
     "bracket across it, and the bets it takes to trust the edge; doubt history HISTORY CAPITAL\n"
     "TARGET resamples the history (--resamples, seeded) for the percentile interval of θ, the\n"
     "bracket across it, and the trades at the same spread that keep ruin at TARGET ％"},
    {"within",
     "ruin within HORIZON bets, exactly, by a dynamic program over the walk's states, as a proven\n"
     "bracket; ever, the page's own bracket; --monte-carlo simulates instead, with its interval,\n"
     "the same seed giving the same answer on any number of threads; of a trade history, exactly\n"
     "where its results and the capital are whole 円, else by resampling paths"},
    {"curve",
     "ruin within t bets for every t up to HORIZON, exactly, as a TSV table (bets, lower, upper,\n"
     "text) or JSON lines, and the median count of bets until ruin among the paths ruined"},
    {"goal",
     "the chance of reaching GOAL (万円) before ruin, and of ruin first, within HORIZON bets or\n"
     "ever, and the expected bets until one or the other, exactly, as proven brackets"},
    {"drawdown",
     "the chance that the capital falls DRAWDOWN (万円, or ％ of the peak) below its running peak\n"
     "within HORIZON bets, the walk stopping at ruin and no drawdown counted below it, and the\n"
     "median and 95th percentile of the largest drawdown; exactly, as proven brackets, or\n"
     "simulated with --monte-carlo; of a trade history, exactly where its results, the capital\n"
     "and DRAWDOWN are whole 円 (with the 5th percentile too), else by resampling paths"},
    {"history",
     "ruin ever from CAPITAL (万円) for a trade history read from the file HISTORY, or - for\n"
     "stdin: one result a line, or a CSV or TSV table with a header; each bet a draw from the\n"
     "results, exp(−θ·(C + Lmax)) < P ≤ exp(−θ·C) with θ proven"},
    {"stake",
     "ruin for a trade history of multiples R of the stake (-1 loses it), staking BET_RATE ％ of\n"
     "the capital: from CAPITAL to THRESHOLD, (T/A)^θ·(1 + h·Rmin)^θ < P ≤ (T/A)^θ, θ of the steps\n"
     "ln(1 + h·R), proven"},
    {"fan",
     "paths of a trade history within HORIZON bets, each bet a result drawn from it: ruin within\n"
     "the horizon, the 5th, 50th and 95th percentiles of the capital after it and of the largest\n"
     "drawdown, each with its interval, simulated (--paths, seeded, on every core); --plot draws\n"
     "the fan of the capital's percentiles against the bets"},
    {"sweep",
     "one of the page's entries written FROM:TO:STEP or FROM:TO:logN: the page's answer at each\n"
     "value, as a TSV table (value, kind, lower, upper, text) or JSON lines"},
    {"heatmap",
     "two of the page's entries each written as a sweep's range: the page's answer at every pair\n"
     "of their values, as a TSV grid (the first entry's values down, the second's across) or one\n"
     "JSON object"},
}};

}  // namespace

// History leaves the switch for the final return, so every path returns a value. With no default
// label, a compiler can warn when a new Model has no case.
std::string_view ModelName(Model model) {
  switch (model) {
    case Model::FixedAmount: return "fixed-amount";
    case Model::FixedRatio: return "fixed-ratio";
    case Model::History: break;
  }
  return "history";
}

// Falls through to the history's name in the same way as ModelName.
std::string_view PageName(Model model) {
  switch (model) {
    case Model::FixedAmount: return "定額";
    case Model::FixedRatio: return "定率";
    case Model::History: break;
  }
  return "取引の記録";
}

// get_if gives null when the binding holds another alternative, so asking an option of any other
// kind yields an empty span rather than an exception.
std::span<const std::string_view> OptionDescription::Choices() const {
  const auto* choice = std::get_if<ChoiceBinding>(&binding);
  return choice != nullptr ? choice->choices : std::span<const std::string_view>();
}

// Words for absence win over a value, and an option with neither gives an empty string, so callers
// can leave the default out. For --confidence the result is "default 95"; for --jobs it is
// "default every core". Values of single commands are added only after a general value.
std::string DefaultWords(const OptionDescription& option) {
  if (!option.start.absent.empty()) return "default " + std::string(option.start.absent);
  if (option.start.value.empty()) return {};
  std::string words = "default ";
  words += option.start.value;
  for (const CommandDefault& of_command : option.start.of_command) {
    words += "; ";
    words += of_command.command;
    words += ' ';
    words += of_command.value;
  }
  return words;
}

// The span covers a constant table, so it and pointers into it stay valid for the whole run.
std::span<const OptionDescription> Options() { return kOptions; }

// Matches the whole name without its dashes: "json" is found, "--json" and "js" are not. An
// unknown name gives null, which the caller must test before use.
const OptionDescription* FindOption(std::string_view name) {
  for (const OptionDescription& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Several forms may share a command, so one match is enough.
bool IsCommand(std::string_view command) {
  return std::ranges::any_of(Forms(), [&](const Form& f) { return f.command == command; });
}

std::span<const std::string_view> EveryFormsOptions() { return kEveryFormsOptions; }

// Depends only on the option table, not on any form, so it gives the same result for each command.
bool EveryFormTakes(std::string_view option) {
  return std::ranges::find(kEveryFormsOptions, option) != kEveryFormsOptions.end();
}

// A form's own list need not repeat the options common to all forms, so both places are searched.
bool TakesOption(const Form& form, std::string_view option) {
  return EveryFormTakes(option) || std::ranges::find(form.options, option) != form.options.end();
}

// Looks only at the forms' own lists. Unlike TakesOption it leaves out the options common to all
// forms, so a caller that wants those must ask EveryFormTakes too.
bool CommandTakesOption(std::string_view command, std::string_view option) {
  return std::ranges::any_of(Forms(), [&](const Form& f) {
    return f.command == command && std::ranges::find(f.options, option) != f.options.end();
  });
}

std::span<const CommandHelp> CommandHelps() { return kCommandHelps; }

// Forms sharing a command are named once, at the place of the first. With batch_only, a command
// appears if at least one of its forms may stand in a batch line.
std::string CommandList(bool batch_only) {
  std::vector<std::string_view> commands;
  for (const Form& form : Forms()) {
    if (batch_only && !form.in_batch) continue;
    if (std::ranges::find(commands, form.command) == commands.end()) commands.push_back(form.command);
  }
  std::string list;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // The last name gets " or " and those between get a comma: three commands give "a, b or c",
    // two give "a or b", and one stands alone.
    if (i > 0) list += i + 1 == commands.size() ? " or " : ", ";
    list += commands[i];
  }
  return list;
}

// Every command is followed by a comma because the program's modes come after it; the " or "
// therefore belongs to the closing words and not to the loop.
std::string CommandLineWords() {
  std::vector<std::string_view> commands;
  for (const Form& form : Forms()) {
    if (std::ranges::find(commands, form.command) == commands.end()) commands.push_back(form.command);
  }
  std::string words;
  for (const std::string_view command : commands) {
    words += command;
    words += ", ";
  }
  return words + "--batch, --help or --version";
}

// The model alone does not identify a page, since forms of other questions can read the same
// model's entries, so the question is compared too. A history has no Question::Page form and is
// looked up under Question::History. The first match wins, and a model without one throws
// logic_error.
const Form& PageForm(Model model) {
  const Question question = model == Model::History ? Question::History : Question::Page;
  for (const Form& form : Forms()) {
    if (form.question == question && form.model == model) return form;
  }
  throw std::logic_error("no page of the model");
}

// Throws as PageForm does when the model has no form.
std::span<const EntryWords> PageEntries(Model model) { return PageForm(model).entries; }

}  // namespace tovek::questions
