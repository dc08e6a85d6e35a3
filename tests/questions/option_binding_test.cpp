// SPDX-License-Identifier: MIT
// Each option as its description binds it: where its value goes, what it
// starts from, and the rules between options that the matcher keeps.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "history/history_doubt.h"
#include "history/history_paths.h"
#include "history/text_encoding.h"
#include "history/trade_history.h"
#include "planning/drawdown_exact.h"
#include "planning/drawdown_simulation.h"
#include "planning/goal_before_ruin.h"
#include "planning/ruin_within_exact.h"
#include "questions/description.h"
#include "questions/request.h"

namespace tovek::questions {
namespace {

// An option that binds nowhere does not compile: no binding is empty, and
// no description is written without one.
static_assert(!std::is_default_constructible_v<OptionBinding>);
// A description cannot be made from a name alone either, so a binding cannot be forgotten by
// leaving out the later fields.
static_assert(!std::is_constructible_v<OptionDescription, std::string_view>);

// The model is needed beside the command, because a command such as within has a form for more
// than one model. When nothing matches, the failure is recorded and the first form stands in, so
// that the returned reference is still valid and the test can go on to its end.
const Form& FormOf(std::string_view command, Model model) {
  for (const Form& form : Forms()) {
    if (form.command == command && form.model == model) return form;
  }
  ADD_FAILURE() << command;
  return Forms()[0];
}

// One row of the table below. An option that takes no value has std::nullopt, and `stored` looks
// at the one field the option should write. It must be false for the starting values and true once
// the option is set.
struct Lands {
  std::string_view option;
  std::optional<std::string> value;
  std::function<bool(const OptionValues&)> stored;
};

TEST(OptionBinding, EachValueLandsInItsOwnField) {
  // Every value here must differ from what the request starts with, or the row would pass without
  // the option writing anything. That is why the seed is 0 and the counts are small, unusual
  // numbers: each is checked to be absent first.
  const std::vector<Lands> table = {
      {"json", std::nullopt, [](const OptionValues& v) { return v.json; }},
      {"jobs", "3", [](const OptionValues& v) { return v.jobs == 3u; }},
      {"win-rate", std::nullopt, [](const OptionValues& v) { return v.win_rate; }},
      {"confidence", "90", [](const OptionValues& v) { return v.confidence == "90"; }},
      {"work", "77", [](const OptionValues& v) { return v.work == 77; }},
      {"monte-carlo", std::nullopt, [](const OptionValues& v) { return v.monte_carlo; }},
      {"paths", "12", [](const OptionValues& v) { return v.simulation.paths == 12; }},
      {"seed", "0", [](const OptionValues& v) { return v.simulation.seed == 0; }},
      {"budget", "13", [](const OptionValues& v) { return v.simulation.step_budget == 13; }},
      {"points", "14", [](const OptionValues& v) { return v.points == 14u; }},
      {"plot", "a.png", [](const OptionValues& v) { return v.plot == "a.png"; }},
      {"target", "1,5", [](const OptionValues& v) { return v.target == "1,5"; }},
      {"floor", "0.001", [](const OptionValues& v) { return v.floor == "0.001"; }},
      {"column", "損益", [](const OptionValues& v) { return v.column == "損益"; }},
      {"unit", "千円", [](const OptionValues& v) { return v.unit == "千円"; }},
      {"skip-bad", std::nullopt, [](const OptionValues& v) { return v.skip_bad; }},
      {"where", "銘柄=A", [](const OptionValues& v) { return v.where == std::vector<std::string>{"銘柄=A"}; }},
      {"encoding", "cp932", [](const OptionValues& v) { return v.encoding == "cp932"; }},
      {"resamples", "15", [](const OptionValues& v) { return v.resamples == 15; }},
  };
  // A set, so that an option with two rows is counted once and cannot hide another that has none.
  std::set<std::string_view> covered;
  for (const Lands& row : table) {
    const OptionDescription* described = FindOption(row.option);
    ASSERT_NE(described, nullptr) << row.option;
    // Each row begins from fresh values, so a field written by an earlier option cannot satisfy a
    // later row.
    OptionValues values = StartingValues(FormOf("within", Model::FixedAmount));
    EXPECT_FALSE(row.stored(values)) << row.option << " is there before it is given";
    // SetOption returns std::nullopt when it has taken the value, and otherwise the sentence that
    // refuses it.
    EXPECT_EQ(SetOption(*described, row.value, values), std::nullopt) << row.option;
    EXPECT_TRUE(row.stored(values)) << row.option;
    covered.insert(row.option);
  }
  // Each row's option was found in the description, so equal counts mean that the table covers
  // them all. Adding an option to the description fails here until it gets a row.
  EXPECT_EQ(covered.size(), Options().size()) << "an option without its row";
}

// A field of the values as text, for comparing two sets of values whole.
std::string Fields(const OptionValues& v) {
  // Only the fields written here are compared, so a new field of OptionValues has to be added to
  // this text. Optional fields that are not set are written as 0 or as a dash.
  std::string text = std::to_string(v.json) + std::to_string(v.jobs.value_or(0)) + std::to_string(v.win_rate) + "|" +
                     v.confidence + "|" + std::to_string(v.simulation.paths) + "|" +
                     std::to_string(v.simulation.seed) + "|" + std::to_string(v.simulation.step_budget) + "|" +
                     std::to_string(v.monte_carlo) + std::to_string(v.work) + "|" +
                     std::to_string(v.points.value_or(0)) + "|" + v.plot + "|" + v.target.value_or("-") + "|" +
                     v.floor.value_or("-") + "|" + v.column.value_or("-") + "|" + v.unit.value_or("-") + "|" +
                     v.encoding + std::to_string(v.skip_bad) + "|" + std::to_string(v.resamples);
  // The conditions come last because their number varies, each behind its own bar.
  for (const std::string& where : v.where) text += "|" + where;
  return text;
}

// The values a request starts from are its options' defaults exactly:
// giving each default changes nothing, on every form.
TEST(OptionBinding, ValuesStartFromTheDescribedDefaults) {
  for (const Form& form : Forms()) {
    // The form is passed because a default may depend on its command: the same option can start
    // differently on two forms.
    const OptionValues start = StartingValues(form);
    OptionValues given = start;
    for (const std::string_view name : form.options) {
      const OptionDescription& option = *FindOption(name);
      // The option's general default holds unless an entry for this form's command replaces it.
      std::string_view value = option.start.value;
      for (const CommandDefault& of_command : option.start.of_command) {
        if (of_command.command == form.command) value = of_command.value;
      }
      // No described default means that the option starts unset. Giving the empty text would not
      // be the same: --unit, for one, refuses it as a missing value.
      if (value.empty()) continue;
      EXPECT_EQ(SetOption(option, std::string(value), given), std::nullopt) << name;
    }
    // The values are compared whole and after all the options, so a default that landed in another
    // option's field would show as well.
    EXPECT_EQ(Fields(given), Fields(start)) << UsageLine(form);
  }
}

// The libraries keep defaults of their own for their tests; the program
// reads the description's, and the two agree.
TEST(OptionBinding, LibraryDefaultsAgreeWithTheDescription) {
  // One form is enough for the shared settings of the simulation. Its work is compared with two
  // libraries, so the exact computation and the goal computation must keep the same default.
  const OptionValues within = StartingValues(FormOf("within", Model::FixedAmount));
  const planning::SimulationSettings simulation;
  EXPECT_EQ(within.simulation.paths, simulation.paths);
  EXPECT_EQ(within.simulation.seed, simulation.seed);
  EXPECT_EQ(within.simulation.step_budget, simulation.step_budget);
  EXPECT_EQ(within.work, planning::ExactSettings{}.work);
  EXPECT_EQ(within.work, planning::GoalSettings{}.work);
  // Drawdown is compared through its own form, since its settings are types of their own and its
  // defaults may differ from those of within.
  const OptionValues drawdown = StartingValues(FormOf("drawdown", Model::FixedRatio));
  EXPECT_EQ(drawdown.work, planning::DrawdownSettings{}.work);
  EXPECT_EQ(drawdown.simulation.paths, planning::DrawdownSimulationSettings{}.paths);
  EXPECT_EQ(drawdown.simulation.seed, planning::DrawdownSimulationSettings{}.seed);
  const OptionValues doubt = StartingValues(FormOf("doubt", Model::History));
  EXPECT_EQ(doubt.resamples, history::ResampleSettings{}.resamples);
  EXPECT_EQ(doubt.simulation.seed, history::ResampleSettings{}.seed);
  // The description holds a percentage as text and the library a fraction, so each is checked
  // against its own literal: 95 percent is 0.95. Changing one default means changing both lines.
  EXPECT_EQ(doubt.confidence, "95");
  // The suffix matters: where long double is wider than double, a plain 0.95 is a different number
  // and the comparison would fail.
  EXPECT_EQ(history::ResampleSettings{}.confidence, 0.95L);
  const OptionValues fan = StartingValues(FormOf("fan", Model::History));
  EXPECT_EQ(fan.simulation.paths, history::PathSettings{}.paths);
  EXPECT_EQ(fan.simulation.seed, history::PathSettings{}.seed);
  // Guards the command's own default: if fan fell back to the number of paths that within uses,
  // this line would fail.
  EXPECT_NE(fan.simulation.paths, within.simulation.paths) << "fan's paths are its own";
}

// Every choice is one the history reader knows.
TEST(OptionBinding, ChoicesAreTheHistoryReadersOwn) {
  // Checked in one direction: each unit offered is one the reader accepts. A unit that the reader
  // knows but the description leaves out is not noticed here.
  for (const std::string_view unit : FindOption("unit")->Choices()) {
    history::HistoryFormat format;
    EXPECT_TRUE(history::SetHistoryUnit(unit, format)) << unit;
  }
  // The names are looked up in the reader's own table, so an encoding cannot be offered that the
  // reader has no way to decode.
  for (const std::string_view encoding : FindOption("encoding")->Choices()) {
    EXPECT_TRUE(history::FindTextEncoding(encoding).has_value()) << encoding;
  }
  OptionValues values;
  // The refusal lists the choices in the description's order, with commas and an "or" before the
  // last, and quotes what was given. Adding or reordering a choice changes these sentences.
  EXPECT_EQ(SetOption(*FindOption("unit"), "ドル", values), "--unit takes 円, 千円, 万円, 百万円 or 億円, got 'ドル'");
  EXPECT_EQ(SetOption(*FindOption("encoding"), "sjis", values), "--encoding takes utf-8 or cp932, got 'sjis'");
  // An empty value: the unit's is missing, the encoding's a choice it is not.
  EXPECT_EQ(SetOption(*FindOption("unit"), "", values), "--unit needs a value");
  // The empty text reaches the check against the choices, and the quotes in the sentence show that
  // nothing stood between them.
  EXPECT_EQ(SetOption(*FindOption("encoding"), "", values), "--encoding takes utf-8 or cp932, got ''");
}

// One row of the dependency table. The options are a list and not a map because their order can
// decide which refusal is given. `source` comes last with a default, so that only the batch rows
// have to name it.
struct Rule {
  std::vector<std::string_view> words;
  std::vector<std::pair<std::string_view, std::optional<std::string>>> options;
  std::string refusal;  // empty: matched
  Source source = Source::Arguments;
};

TEST(OptionDependencies, CheckedFromTheDescription) {
  // Each list of words matches its form when no option is given, so a refusal in the table comes
  // from the options alone.
  const std::vector<std::string_view> curve = {"curve", "10", "fixed-amount", "60", "10", "10", "200"};
  const std::vector<std::string_view> within = {"within", "10", "fixed-amount", "60", "10", "10", "200"};
  const std::vector<std::string_view> drawdown = {"drawdown", "20", "10", "fixed-ratio", "60", "2", "10", "100", "50"};
  const std::vector<std::string_view> history_within = {"within", "10", "history", "t.csv", "10"};
  const std::vector<std::string_view> doubt = {"doubt", "history", "t.csv", "10", "1"};
  // One refusal is expected even where two rules are broken: --seed and --paths without
  // --monte-carlo name only --seed, the first given. A rule between two options looks at the whole
  // list, so --budget is accepted with --monte-carlo after it.
  const std::vector<Rule> table = {
      {curve, {{"target", "1"}}, "--target marks the chart and needs --plot"},
      {curve, {{"floor", "1"}}, "--floor sets the chart's axis and needs --plot"},
      {curve, {{"target", "1"}, {"floor", "1"}, {"plot", "c.svg"}}, ""},
      // The chart's rules in the description's order, whatever the order given.
      {curve, {{"floor", "1"}, {"target", "1"}}, "--target marks the chart and needs --plot"},
      {curve, {{"floor", "1"}, {"plot", "c.svg"}}, "--plot draws a chart from a command of its own, not from a batch line",
       Source::BatchLine},
      // The computation's rules in the order given.
      {within, {{"seed", "5"}, {"paths", "5"}}, "--seed is for --monte-carlo"},
      {within, {{"budget", "5"}, {"seed", "5"}}, "--budget is for --monte-carlo"},
      {curve, {{"plot", "c.svg"}}, "--plot draws a chart from a command of its own, not from a batch line",
       Source::BatchLine},
      {within, {{"paths", "5"}}, "--paths is for --monte-carlo"},
      {within, {{"monte-carlo", {}}, {"seed", "5"}}, ""},
      {within, {{"budget", "5"}, {"monte-carlo", {}}}, ""},
      {within, {{"budget", "5"}}, "--budget is for --monte-carlo"},
      {within, {{"monte-carlo", {}}, {"work", "5"}}, "--work is for the exact computation, not --monte-carlo"},
      {within, {{"work", "5"}}, ""},
      {drawdown, {{"seed", "5"}}, "--seed is for --monte-carlo"},
      // A history's questions resample anyway.
      {history_within, {{"paths", "5"}, {"seed", "5"}}, ""},
      {history_within,
       {{"monte-carlo", {}}, {"work", "5"}},
       "--work is for the exact computation, not --monte-carlo"},
      {doubt, {{"seed", "5"}}, ""},
  };
  // The names in the dependencies are checked before the table, so a misspelled one is reported
  // with the option that holds it, and not only as an odd refusal further down.
  for (const OptionDescription& option : Options()) {
    for (const OptionDependency& dependency : option.dependencies) {
      EXPECT_NE(FindOption(dependency.other), nullptr) << option.name << " depends on " << dependency.other;
    }
  }
  for (const Rule& row : table) {
    std::vector<GivenOption> options;
    std::string given;
    // A value written {} in the table is std::nullopt, an option given without a value, which is
    // different from an empty text.
    for (const auto& [name, value] : row.options) {
      options.push_back({FindOption(name), value});
      given += " --" + std::string(name);
    }
    // Only the matching is tested and no request is answered, so t.csv need not exist and no
    // history source is set.
    const auto matched = MatchRequest(row.words, options, row.source);
    // A match is turned into the empty text, so one comparison serves both the rows that are
    // refused and those that are not.
    const std::string seen =
        std::holds_alternative<UsageAnswer>(matched) ? std::get<UsageAnswer>(matched).reason : std::string();
    EXPECT_EQ(seen, row.refusal) << row.words[0] << given;
  }
}

}  // namespace
}  // namespace tovek::questions
