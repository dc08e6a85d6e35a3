// SPDX-License-Identifier: MIT
// The questions of a trade history: its file read whole first, then the
// question asked of it.

#include <cerrno>
#include <cstring>
#include <istream>
#include <stdexcept>
#include <variant>

#include "history/history_capital.h"
#include "history/history_doubt.h"
#include "history/history_drawdown.h"
#include "history/history_lattice.h"
#include "history/history_paths.h"
#include "history/ruin_exponent.h"
#include "history/stake_model.h"
#include "history/stake_rate.h"
#include "history/trade_figure.h"
#include "history/trade_history.h"
#include "planning/planning_refusals.h"
#include "questions/entries.h"
#include "questions/entry_words.h"
#include "questions/form_families.h"
#include "questions/page_walk.h"
#include "questions/request.h"
#include "questions/history_cache.h"
#include "questions/history_source.h"
#include "ruin/entry_grammar.h"
#include "ruin/errors.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::questions {
namespace {

using namespace entry_words;

// Why a history could not be read, with the system's reason: the input
// failed, not the history.
ErrorAnswer CannotRead(const std::string& path, int error) {
  const std::string name = path == "-" ? std::string("standard input") : "'" + path + "'";
  return ErrorAnswer{"cannot read " + name + ": " + std::strerror(error), {}, true};
}

// The history `path` names, opened by the program and read whole before
// anything is computed.
std::variant<history::TradeHistory, ErrorAnswer> ReadHistoryFrom(const HistorySource& source,
                                                                 const std::string& path,
                                                                 const history::HistoryFormat& format) {
  try {
    OpenedHistory opened = source.Open(path);
    if (const int* error = std::get_if<int>(&opened)) return CannotRead(path, *error);
    return history::ReadTradeHistory(*std::get<std::shared_ptr<std::istream>>(opened), format);
  } catch (const history::HistoryError& e) {
    return ErrorAnswer{path + ": " + e.what(), {}};
  } catch (const std::ios_base::failure&) {
    // The file buffer throws when read(2) fails; errno still says why.
    return CannotRead(path, errno != 0 ? errno : EIO);
  }
}

HistoryReadOrStop ReadAndGroup(const HistorySource& source, const std::string& path,
                               const history::HistoryFormat& format) {
  auto read = ReadHistoryFrom(source, path, format);
  if (auto* error = std::get_if<ErrorAnswer>(&read)) return *error;
  history::TradeHistory& trades = std::get<history::TradeHistory>(read);
  return HistoryRead{history::GroupResults(std::move(trades.results), trades.sum.Sign()), trades.skipped};
}

// A batch reads a file once for each way of reading it: every option that
// changes what is read is part of the key, each field ended by a NUL.
std::string HistoryCacheKey(const std::string& path, const OptionValues& o) {
  std::string key;
  const auto field = [&key](char tag, std::string_view value) { key += tag + std::string(value) + '\0'; };
  field('p', path);
  field('c', o.column ? *o.column : std::string());
  field('u', o.unit ? *o.unit : std::string());
  field('s', o.skip_bad ? "1" : "");
  field('e', o.encoding);
  for (const std::string& where : o.where) field('w', where);
  return key;
}

// The history its HISTORY entry names, read whole and grouped, or the
// answer that stops it. A batch's lines share one read of each file with
// the same reading options.
HistoryReadOrStop ReadHistoryOf(const Entries& e, const Request& request) {
  const OptionValues& o = request.options;
  history::HistoryFormat format;
  format.column = o.column;
  format.skip_bad = o.skip_bad;
  format.unitless = !TakesOption(*request.form, "unit");
  // --unit holds one of its option's choices, which are the reader's units.
  if (o.unit) format.unit = history::FindTradeUnit(*o.unit);
  for (const std::string& where : o.where) {
    const std::size_t equals = where.find('=');
    format.where.push_back({where.substr(0, equals), where.substr(equals + 1)});
  }
  if (!o.encoding.empty()) format.encoding = *history::FindTextEncoding(o.encoding);
  const std::string& path = e.History("HISTORY");
  if (request.history_source == nullptr) throw std::logic_error("a history was named with nowhere to open it");
  const HistorySource& source = *request.history_source;
  if (request.histories == nullptr) return ReadAndGroup(source, path, format);
  if (path == "-") return UsageAnswer{"a batch line names a history file: '-' is the batch's own input"};
  return *request.histories->Find(HistoryCacheKey(path, o), [&] { return ReadAndGroup(source, path, format); });
}

HistoryCounts CountsOf(const HistoryRead& h) { return HistoryCounts{h.grouped.trades, h.skipped}; }

HistoryAnswer OwnAnswer(const HistoryRead& h, Extended capital, const history::RuinExponent& exponent) {
  return HistoryAnswer{h.grouped.trades, h.skipped, h.grouped.mean, h.grouped.largest_loss, capital, exponent,
                       history::HistoryRuinEver(h.grouped, exponent, capital)};
}

Answer HistoryAnswerOf(const Entries& e, const Request& request, planning::Executor&) {
  const Extended capital = e.Capital("CAPITAL");
  if (auto refused = e.Refused({"CAPITAL"})) return *refused;
  std::variant<HistoryRead, Answer> read = ReadHistoryOf(e, request);
  if (auto* stop = std::get_if<Answer>(&read)) return std::move(*stop);
  const HistoryRead& h = std::get<HistoryRead>(read);
  FloatingPointModeGuard mode;
  const history::RuinExponent exponent = history::SolveRuinExponent(h.grouped);
  return OwnAnswer(h, capital, exponent);
}

Answer HistoryCapitalAnswerOf(const Entries& e, const Request& request, planning::Executor&) {
  const Extended target = e.Percent("TARGET");
  if (auto refused = e.Refused({"TARGET"})) return *refused;
  std::variant<HistoryRead, Answer> read = ReadHistoryOf(e, request);
  if (auto* stop = std::get_if<Answer>(&read)) return std::move(*stop);
  const HistoryRead& h = std::get<HistoryRead>(read);
  FloatingPointModeGuard mode;
  const history::RuinExponent exponent = history::SolveRuinExponent(h.grouped);
  switch (exponent.kind) {
    case history::ExponentKind::Empty: return RefusalAnswer{std::string(planning::kNoTradesRefusal)};
    case history::ExponentKind::NoEdge: return RefusalAnswer{std::string(planning::kNoCapitalIsEnough)};
    case history::ExponentKind::NoLoss: return RefusalAnswer{std::string(planning::kNoLossRefusal)};
    case history::ExponentKind::Found: break;
  }
  const history::HistoryCapital c = history::HistoryCapitalForTarget(h.grouped, exponent, target);
  // The history's bracket is proven already: the same stands for both.
  return TargetAnswer{true, target, c.shown, c.exact, c.at_shown, c.at_shown, CountsOf(h)};
}

Answer HistoryKellyAnswerOf(const Entries& e, const Request& request, planning::Executor&) {
  const Extended capital = e.Capital("CAPITAL");
  const Extended threshold = e.Threshold("THRESHOLD");
  if (auto refused = e.Refused({"CAPITAL", "THRESHOLD"})) return *refused;
  std::variant<HistoryRead, Answer> read = ReadHistoryOf(e, request);
  if (auto* stop = std::get_if<Answer>(&read)) return std::move(*stop);
  const HistoryRead& h = std::get<HistoryRead>(read);
  const history::GroupedResults& multiples = h.grouped;
  FloatingPointModeGuard mode;
  const history::GrowthOptimalStake growth = history::GrowthOptimalRate(multiples);
  switch (growth.kind) {
    case history::GrowthKind::NoEdge: return RefusalAnswer{std::string(planning::kNoPositiveGrowth)};
    case history::GrowthKind::NoLoss: return RefusalAnswer{std::string(planning::kNoLossNoOptimum)};
    case history::GrowthKind::AtLeastAll: return RefusalAnswer{std::string(planning::kOptimumAtTheWholeCapital)};
    case history::GrowthKind::Found: break;
  }
  const Extended rate = 100 * growth.rate;
  if (threshold == capital) {
    return KellyAnswer{rate, rate / 2, RuinBounds{100, 100}, RuinBounds{100, 100}, CountsOf(h)};
  }
  return KellyAnswer{rate, rate / 2, history::StakeRuinEver(multiples, growth.rate, capital, threshold),
                     history::StakeRuinEver(multiples, growth.rate / 2, capital, threshold), CountsOf(h)};
}

Answer StakeAnswerOf(const Entries& e, const Request& request, planning::Executor&) {
  const Extended bet_rate = e.Percent("BET_RATE");
  const Extended capital = e.Capital("CAPITAL");
  const Extended threshold = e.Threshold("THRESHOLD");
  if (auto refused = e.Refused({"BET_RATE", "CAPITAL", "THRESHOLD"})) return *refused;
  std::variant<HistoryRead, Answer> read = ReadHistoryOf(e, request);
  if (auto* stop = std::get_if<Answer>(&read)) return std::move(*stop);
  const HistoryRead& h = std::get<HistoryRead>(read);
  FloatingPointModeGuard mode;
  const Extended rate = x87::Div(bet_rate, 100);
  // Every multiple must leave something of the stake's capital: a loss of
  // the whole capital or more is no walk of the logarithm.
  if (h.grouped.trades > 0 && !(x87::Add(1, x87::Mul(rate, h.grouped.values.front())) > 0)) {
    return RefusalAnswer{std::string(kStakeBetRate.kind.refusal)};
  }
  StakeAnswer answer{h.grouped.trades, h.skipped, bet_rate, capital, threshold, {history::ExponentKind::Empty, 0, 0},
                     {100, 100}};
  if (h.grouped.trades == 0) return answer;
  const history::StakeRuin ruin = history::StakeRuinAt(h.grouped, rate, capital, threshold);
  answer.exponent = ruin.exponent;
  answer.bounds = threshold == capital ? RuinBounds{100, 100} : ruin.bounds;
  return answer;
}

Answer HistoryBetRateAnswerOf(const Entries& e, const Request& request, planning::Executor&) {
  const Extended capital = e.Capital("CAPITAL");
  const Extended threshold = e.Threshold("THRESHOLD");
  const Extended target = e.Percent("TARGET");
  if (auto refused = e.Refused({"CAPITAL", "THRESHOLD", "TARGET"})) return *refused;
  std::variant<HistoryRead, Answer> read = ReadHistoryOf(e, request);
  if (auto* stop = std::get_if<Answer>(&read)) return std::move(*stop);
  const HistoryRead& h = std::get<HistoryRead>(read);
  FloatingPointModeGuard mode;
  const history::StakeRate rate = history::StakeRateForTarget(h.grouped, capital, threshold, target);
  switch (rate.kind) {
    case history::StakeRateKind::NoEdge: return RefusalAnswer{std::string(planning::kNoBetRateHasAnEdge)};
    case history::StakeRateKind::NoLoss: return RefusalAnswer{std::string(planning::kNoLossAnyRate)};
    case history::StakeRateKind::NoneIsSmall: return RefusalAnswer{std::string(planning::kNoBetRateIsSmallEnough)};
    case history::StakeRateKind::Found: break;
  }
  // The stake model's bracket is proven already: the same stands for both.
  return TargetAnswer{false, target, rate.shown, rate.exact, rate.at_shown, rate.at_shown, CountsOf(h)};
}

Answer HistoryDoubtAnswerOf(const Entries& e, const Request& request, planning::Executor& executor) {
  const Extended capital = e.Capital("CAPITAL");
  const Extended target = e.Percent("TARGET");
  const Extended confidence = ParseEntryNumber(request.options.confidence);
  if (auto refused = e.Refused({"CAPITAL", "TARGET"})) return *refused;
  if (!InEntryRange(EntryRange::Percent, confidence)) return RefusalAnswer{std::string(planning::kConfidenceRefusal)};
  std::variant<HistoryRead, Answer> read = ReadHistoryOf(e, request);
  if (auto* stop = std::get_if<Answer>(&read)) return std::move(*stop);
  const HistoryRead& h = std::get<HistoryRead>(read);
  FloatingPointModeGuard mode;
  const history::RuinExponent exponent = history::SolveRuinExponent(h.grouped);
  HistoryDoubtAnswer answer{OwnAnswer(h, capital, exponent), target, confidence, request.options.resamples,
                            request.options.simulation.seed, {}, {}, {}};
  // Without an exponent the history's plain answer is the whole answer.
  if (exponent.kind != history::ExponentKind::Found) return answer;
  const history::ResampleSettings settings{answer.resamples, answer.seed, confidence / 100};
  answer.interval = history::ResampledExponent(h.grouped, settings, executor);
  answer.across = history::RuinAcrossInterval(h.grouped, answer.interval, capital);
  answer.trades_needed = history::TradesForTarget(h.grouped, exponent, answer.interval, capital, target);
  return answer;
}

// The paths that guess where the exact search of a percentile starts, and
// the most bets they draw in all.
constexpr std::uint64_t kGuessPaths = 4096;
constexpr std::uint64_t kMostGuessedBets = 1'000'000'000;

// The paths a simulation of a history takes, or why it may not: at most
// kMostHistoryPaths, and at most kMostSimulatedBets bets in all.
std::variant<std::uint64_t, UsageAnswer> PathsOf(const Request& request, std::uint64_t horizon) {
  const std::uint64_t paths = request.options.simulation.paths;
  const std::string command(request.form->command);
  if (paths > history::kMostHistoryPaths) {
    return UsageAnswer{command + " simulates at most " + std::to_string(history::kMostHistoryPaths) + " paths"};
  }
  if (horizon > kMostSimulatedBets / paths) {
    return UsageAnswer{command + " simulates at most " + std::to_string(kMostSimulatedBets) +
                       " bets: --paths times HORIZON"};
  }
  return paths;
}

// The lead's horizon, the history read and its exponent solved, or the
// answer that stops them: what fan, within and drawdown start from.
struct HistoryOverTime {
  std::uint64_t bets;
  Extended capital;
  HistoryRead read;
  history::RuinExponent exponent;
};

std::variant<HistoryOverTime, Answer> OverTime(const Entries& e, const Request& request) {
  const Extended horizon = e.Count("HORIZON");
  const Extended capital = e.Capital("CAPITAL");
  if (auto refused = e.Refused({"HORIZON", "CAPITAL"})) return *refused;
  const std::optional<std::uint64_t> bets = WholeCount(horizon);
  std::variant<HistoryRead, Answer> read = ReadHistoryOf(e, request);
  if (auto* stop = std::get_if<Answer>(&read)) return std::move(*stop);
  HistoryOverTime over{*bets, capital, std::move(std::get<HistoryRead>(read)), {}};
  FloatingPointModeGuard mode;
  over.exponent = history::SolveRuinExponent(over.read.grouped);
  return over;
}

// The history's paths over the horizon, resampled with the request's
// --paths and --seed, or why they may not be: the check comes before any
// path is drawn, once it is known that the answer resamples.
std::variant<history::HistoryPaths, Answer> ResampledPaths(const Request& request, const HistoryOverTime& o,
                                                           planning::Executor& executor) {
  const auto paths = PathsOf(request, o.bets);
  if (const auto* usage = std::get_if<UsageAnswer>(&paths)) return *usage;
  return history::SimulateHistoryPaths(
      o.read.grouped, o.capital, {o.bets, std::get<std::uint64_t>(paths), request.options.simulation.seed, 1},
      executor);
}

// Where the exact search of each percentile of the largest drawdown starts:
// a small resampling's, when it costs little, else the search's own start.
std::array<Extended, 3> GuessedPercentiles(const HistoryOverTime& o, planning::Executor& executor) {
  if (o.bets > kMostGuessedBets / kGuessPaths) return {0, 0, 0};
  const history::HistoryPaths guess =
      history::SimulateHistoryPaths(o.read.grouped, o.capital, {o.bets, kGuessPaths, 1, 1}, executor);
  return {guess.largest_drawdown[0].value, guess.largest_drawdown[2].value, guess.largest_drawdown[4].value};
}

Answer FanAnswerOf(const Entries& e, const Request& request, planning::Executor& executor) {
  // A fan always resamples: its paths are checked before the file is read.
  const Extended horizon = e.Count("HORIZON");
  if (auto refused = e.Refused({"HORIZON"})) return *refused;
  const auto paths = PathsOf(request, *WholeCount(horizon));
  if (const auto* usage = std::get_if<UsageAnswer>(&paths)) return *usage;
  auto started = OverTime(e, request);
  if (auto* stop = std::get_if<Answer>(&started)) return std::move(*stop);
  const HistoryOverTime& o = std::get<HistoryOverTime>(started);
  const std::uint64_t seed = request.options.simulation.seed;
  FanAnswer answer{OwnAnswer(o.read, o.capital, o.exponent), o.bets, seed, {}, 0};
  // An empty history draws nothing: its plain answer says so.
  if (o.exponent.kind == history::ExponentKind::Empty) return answer.history;
  answer.paths = history::SimulateHistoryPaths(o.read.grouped, o.capital,
                                               {o.bets, std::get<std::uint64_t>(paths), seed, 50}, executor);
  const double ruined_share =
      static_cast<double>(answer.paths.fan.back().ruined) / static_cast<double>(answer.paths.paths);
  answer.ruined_percent = 100 * static_cast<Extended>(ruined_share);
  return answer;
}

Answer HistoryWithinAnswerOf(const Entries& e, const Request& request, planning::Executor& executor) {
  // Ruin ever is the history's own bracket.
  if (e.HorizonOf("HORIZON").ever) return HistoryAnswerOf(e, request, executor);
  auto started = OverTime(e, request);
  if (auto* stop = std::get_if<Answer>(&started)) return std::move(*stop);
  const HistoryOverTime& o = std::get<HistoryOverTime>(started);
  HistoryWithinAnswer answer{OwnAnswer(o.read, o.capital, o.exponent), o.bets, 0, false, {}, {}};
  // Without a loss nothing is ruined, within any horizon.
  if (o.exponent.kind == history::ExponentKind::Empty || o.exponent.kind == history::ExponentKind::NoLoss) {
    return answer.history;
  }
  FloatingPointModeGuard mode;
  const std::optional<history::HistoryLattice> lattice = history::LatticeOfHistory(o.read.grouped, o.capital);
  answer.lattice_too_fine = !lattice && history::AllWholeYen(o.read.grouped.values, o.capital);
  if (lattice) {
    answer.lattice_yen = lattice->unit_yen;
    answer.lattice_too_fine =
        history::RuinWithinWork(*lattice, o.exponent, o.bets) > static_cast<Extended>(request.options.work);
  }
  const auto paths = PathsOf(request, o.bets);
  // A horizon beyond what the simulation takes is still followed exactly
  // as far as the work goes, and said so, rather than refused.
  const bool cannot_simulate = std::holds_alternative<UsageAnswer>(paths);
  if (lattice && (cannot_simulate || !answer.lattice_too_fine) && !request.options.monte_carlo) {
    answer.exact = history::HistoryRuinWithin(*lattice, o.exponent, o.bets, request.options.work, executor.Stop());
    // Ruin within the horizon is at most ruin ever, whatever is still alive.
    answer.exact->upper = std::min(answer.exact->upper, answer.history.bounds.Upper);
    if (answer.exact->bets == o.bets || cannot_simulate) return answer;
    // The work was counted ahead from a bound, but the band may still have
    // passed its most states: the program stopped short, and resampling
    // answers instead of a bracket loosened by the mass still alive.
    answer.exact.reset();
    answer.lattice_too_fine = true;
  }
  if (const auto* usage = std::get_if<UsageAnswer>(&paths)) return *usage;
  const std::uint64_t seed = request.options.simulation.seed;
  const history::HistoryRuinPaths ruin = history::SimulateHistoryRuin(
      o.read.grouped, o.exponent, o.capital, {o.bets, std::get<std::uint64_t>(paths), seed, 1}, executor);
  answer.simulated = ResampledChance{ruin.ruin, ruin.paths, seed};
  return answer;
}

Answer HistoryDrawdownAnswerOf(const Entries& e, const Request& request, planning::Executor& executor) {
  const Extended drawdown = e.Amount("DRAWDOWN");
  if (auto refused = e.Refused({"DRAWDOWN"})) return *refused;
  auto started = OverTime(e, request);
  if (auto* stop = std::get_if<Answer>(&started)) return std::move(*stop);
  const HistoryOverTime& o = std::get<HistoryOverTime>(started);
  HistoryDrawdownAnswer answer{OwnAnswer(o.read, o.capital, o.exponent),
                               drawdown,
                               planning::TypedDecimal(ScanEntryDecimal(e.Text("DRAWDOWN"))),
                               o.bets,
                               0,
                               false,
                               {},
                               {}};
  if (o.exponent.kind == history::ExponentKind::Empty) return answer.history;
  FloatingPointModeGuard mode;
  const std::optional<history::HistoryLattice> lattice = history::LatticeOfHistory(o.read.grouped, o.capital);
  const std::optional<std::int64_t> drawdown_yen = history::WholeYen(drawdown);
  answer.lattice_too_fine = !lattice && history::AllWholeYen(o.read.grouped.values, o.capital) && drawdown_yen;
  if (lattice && drawdown_yen) {
    answer.lattice_yen = lattice->unit_yen;
    answer.lattice_too_fine = history::DrawdownWithinWork(*lattice, *drawdown_yen, o.bets) >
                              static_cast<Extended>(request.options.work);
  }
  // A horizon beyond what the simulation takes is still followed exactly
  // as far as the work goes, and said so, rather than refused.
  const bool cannot_simulate =
      std::holds_alternative<UsageAnswer>(PathsOf(request, o.bets));
  if (lattice && drawdown_yen && (cannot_simulate || !answer.lattice_too_fine) && !request.options.monte_carlo) {
    const std::uint64_t work = request.options.work;
    const std::array<Extended, 3> guesses = GuessedPercentiles(o, executor);
    answer.exact = HistoryDrawdownAnswer::Exact{
        history::HistoryDrawdownWithin(*lattice, o.exponent, *drawdown_yen, o.bets, work, executor.Stop()),
        history::HistoryLargestDrawdownWithin(*lattice, o.exponent, o.bets, work, guesses, executor)};
    return answer;
  }
  auto resampled = ResampledPaths(request, o, executor);
  if (auto* stop = std::get_if<Answer>(&resampled)) return std::move(*stop);
  const history::HistoryPaths& paths = std::get<history::HistoryPaths>(resampled);
  answer.simulated = HistoryDrawdownAnswer::Simulated{
      {history::DrawdownChance(paths, drawdown), paths.paths, request.options.simulation.seed}, paths.largest_drawdown};
  return answer;
}

constexpr std::array kHistoryEntries{kHistory, kAmountCapital};
constexpr std::array kHistoryCapital{kHistory, kTarget};
constexpr std::array kHistoryKelly{kMultiples, kRatioCapital, kThreshold};
constexpr std::array kHistoryDoubt{kHistory, kAmountCapital, kTarget};
constexpr std::array kHistoryBetRate{kMultiples, kRatioCapital, kThreshold, kTarget};
constexpr std::array kHistoryStake{kMultiples, kStakeBetRate, kRatioCapital, kThreshold};
constexpr std::array kHorizonOrEverLead{kHorizonOrEver};
constexpr std::array kHorizonLead{kHorizon};
constexpr std::array kDrawdownLead{kAmountDrawdown, kHorizon};

constexpr std::array<std::string_view, 5> kHistoryOptions{"column", "unit", "skip-bad", "where", "encoding"};
// Multiples of the stake have no unit.
constexpr std::array<std::string_view, 4> kMultipleOptions{"column", "skip-bad", "where", "encoding"};
constexpr std::array<std::string_view, 9> kHistoryDoubtOptions{
    "column", "unit", "skip-bad", "where", "encoding", "confidence", "resamples", "seed", "jobs"};
constexpr std::array<std::string_view, 9> kFanOptions{"column", "unit",  "skip-bad", "where", "encoding",
                                                      "paths",  "seed",  "jobs",     "plot"};
constexpr std::array<std::string_view, 10> kHistoryWithinOptions{
    "column", "unit", "skip-bad", "where", "encoding", "work", "monte-carlo", "paths", "seed", "jobs"};
constexpr std::array<std::string_view, 10> kHistoryDrawdownOptions{
    "column", "unit", "skip-bad", "where", "encoding", "work", "monte-carlo", "paths", "seed", "jobs"};

constexpr std::array<Form, 9> kHistoryForms{{
    {Question::History, "history", Model::History, false, kNone, kHistoryEntries, kHistoryOptions, HistoryAnswerOf,
     true},
    {Question::Capital, "capital", Model::History, true, kNone, kHistoryCapital, kHistoryOptions,
     HistoryCapitalAnswerOf, true},
    {Question::Kelly, "kelly", Model::History, true, kNone, kHistoryKelly, kMultipleOptions, HistoryKellyAnswerOf,
     true},
    {Question::Doubt, "doubt", Model::History, true, kNone, kHistoryDoubt, kHistoryDoubtOptions, HistoryDoubtAnswerOf,
     true},
    {Question::Fan, "fan", Model::History, true, kHorizonLead, kHistoryEntries, kFanOptions, FanAnswerOf, true},
    {Question::Within, "within", Model::History, true, kHorizonOrEverLead, kHistoryEntries, kHistoryWithinOptions,
     HistoryWithinAnswerOf, true},
    {Question::Drawdown, "drawdown", Model::History, true, kDrawdownLead, kHistoryEntries, kHistoryDrawdownOptions,
     HistoryDrawdownAnswerOf, true},
    {Question::BetRate, "bet-rate", Model::History, true, kNone, kHistoryBetRate, kMultipleOptions,
     HistoryBetRateAnswerOf, true},
    {Question::Stake, "stake", Model::History, true, kNone, kHistoryStake, kMultipleOptions, StakeAnswerOf, true},
}};

}  // namespace

std::span<const Form> HistoryForms() { return kHistoryForms; }

}  // namespace tovek::questions
