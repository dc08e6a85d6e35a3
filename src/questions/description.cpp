// SPDX-License-Identifier: MIT
#include "questions/description.h"

#include "questions/form_families.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovek::questions {
namespace {

constexpr std::uint64_t kMostWhole = std::numeric_limits<std::uint64_t>::max();

constexpr std::array<std::string_view, 2> kEncodings{"utf-8", "cp932"};

constexpr std::array<OptionDescription, 19> kOptions{{
    {"json", OptionKind::Flag, "", 0, 0, true, "one JSON object for each answer, on stdout"},
    {"jobs", OptionKind::Whole, "N", 1, 1024, true, "threads for a batch, a sweep or a simulation (every core)"},
    {"win-rate", OptionKind::Flag, "", 0, 0, false, "doubt: WINS is a win rate in ％"},
    {"confidence", OptionKind::Entry, "C", 0, 0, false, "doubt: the confidence level in ％ (95)"},
    {"work", OptionKind::Whole, "W", 1, 1'000'000'000'000, false,
     "within, curve, goal, drawdown: the most state updates of the exact computation (2000000000)"},
    {"monte-carlo", OptionKind::Flag, "", 0, 0, false, "within, drawdown: simulate instead, as an independent check"},
    {"paths", OptionKind::Whole, "M", 1, 1'000'000'000, false,
     "within, drawdown --monte-carlo, fan: the paths (1000000; drawdown at most 10000000; fan 100000, at most\n"
     "1000000)"},
    {"seed", OptionKind::Whole, "S", 0, kMostWhole, false,
     "within, drawdown --monte-carlo, doubt history, fan: the seed (20261222)"},
    {"budget", OptionKind::Whole, "B", 1, 1'000'000'000'000, false,
     "within --monte-carlo: the most bets of one path (100000)"},
    {"points", OptionKind::Whole, "N", 2, 1'000'000, false, "curve: N points spaced evenly in logarithm (every bet)"},
    {"plot", OptionKind::ChartFile, "FILE.svg|FILE.png", 0, 0, false, "sweep, curve: draw the bracket as a chart; fan: the fan"},
    {"target", OptionKind::Entry, "T", 0, 0, false,
     "with --plot: a line at T ％, and on a sweep the planning answers marked"},
    {"floor", OptionKind::Entry, "F", 0, 0, false,
     "with --plot: the bottom of the ruin axis, F ％ (four decades below the target, or 10^-6)"},
    {"column", OptionKind::Text, "NAME|N", 0, 0, false, "history: the column of a table, by name or number"},
    {"unit", OptionKind::Text, "U", 0, 0, false,
     "history: the unit of its figures, 円, 千円, 万円, 百万円 or 億円 (the unit written in them, else 万円)"},
    {"skip-bad", OptionKind::Flag, "", 0, 0, false, "history: skip and count the lines that are not numbers"},
    {"where", OptionKind::Text, "COLUMN=VALUE", 0, 0, false,
     "history: only the rows whose field in COLUMN is VALUE; given again, each must hold"},
    {"encoding", OptionKind::Choice, "utf-8|cp932", 0, 0, false,
     "history: the file's encoding (UTF-8, else CP932 where its bytes are not UTF-8,\n"
     "or UTF-16 after its byte-order mark)", kEncodings},
    {"resamples", OptionKind::Whole, "B", 10, 1'000'000, false, "doubt history: the resamples of the history (2000)"},
}};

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

std::string_view ModelName(Model model) {
  switch (model) {
    case Model::FixedAmount: return "fixed-amount";
    case Model::FixedRatio: return "fixed-ratio";
    case Model::History: break;
  }
  return "history";
}

std::string_view PageName(Model model) {
  switch (model) {
    case Model::FixedAmount: return "定額";
    case Model::FixedRatio: return "定率";
    case Model::History: break;
  }
  return "取引の記録";
}

std::span<const OptionDescription> Options() { return kOptions; }

const OptionDescription* FindOption(std::string_view name) {
  for (const OptionDescription& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

std::span<const Form> Forms() {
  static const std::vector<Form> forms = [] {
    std::vector<Form> all;
    for (const std::span<const Form> family : {PageForms(), PlanningForms(), TimeForms(), HistoryForms(), SweepForms()}) {
      all.insert(all.end(), family.begin(), family.end());
    }
    return all;
  }();
  return forms;
}

bool IsCommand(std::string_view command) {
  return std::ranges::any_of(Forms(), [&](const Form& f) { return f.command == command; });
}

bool TakesOption(const Form& form, std::string_view option) {
  return option == "json" || std::ranges::find(form.options, option) != form.options.end();
}

bool CommandTakesOption(std::string_view command, std::string_view option) {
  return std::ranges::any_of(Forms(), [&](const Form& f) {
    return f.command == command && std::ranges::find(f.options, option) != f.options.end();
  });
}

std::span<const CommandHelp> CommandHelps() { return kCommandHelps; }

std::string CommandList(bool batch_only) {
  std::vector<std::string_view> commands;
  for (const Form& form : Forms()) {
    if (batch_only && !form.in_batch) continue;
    if (std::ranges::find(commands, form.command) == commands.end()) commands.push_back(form.command);
  }
  std::string list;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i > 0) list += i + 1 == commands.size() ? " or " : ", ";
    list += commands[i];
  }
  return list;
}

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

const Form& PageForm(Model model) {
  const Question question = model == Model::History ? Question::History : Question::Page;
  for (const Form& form : Forms()) {
    if (form.question == question && form.model == model) return form;
  }
  throw std::logic_error("no page of the model");
}

std::span<const EntryWords> PageEntries(Model model) { return PageForm(model).entries; }

}  // namespace tovek::questions
