// SPDX-License-Identifier: MIT
#include "questions/answer_request.h"

#include "questions/history_answers.h"

#include <cmath>
#include <new>

#include "planning/bet_rate_for_target.h"
#include "planning/capital_for_target.h"
#include "planning/drawdown_exact.h"
#include "planning/drawdown_simulation.h"
#include "planning/drawdown_walk.h"
#include "planning/largest_drawdown.h"
#include "planning/goal_before_ruin.h"
#include "planning/growth_optimal_bet.h"
#include "planning/planning_refusals.h"
#include "planning/ruin_line.h"
#include "planning/typed_entries.h"
#include "planning/ruin_within.h"
#include "planning/true_ruin_base.h"
#include "planning/win_rate_doubt.h"
#include "ruin/decimal_separator.h"
#include "ruin/entry_grammar.h"
#include "ruin/error_text.h"
#include "ruin/errors.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"

namespace tovek::questions {
namespace {

// The entries read in their order, so that the first text that is not a
// number is the one named, whatever the compiler.
std::vector<Extended> ReadInOrder(std::span<const std::string> texts) {
  std::vector<Extended> values;
  values.reserve(texts.size());
  for (const std::string& text : texts) values.push_back(ParseEntryNumber(text));
  return values;
}

Answer OfOutcome(const RuinOutcome& outcome) {
  if (outcome.IsRefusal()) return RefusalAnswer{std::string(outcome.RefusalMessage())};
  return BracketAnswer{outcome.Bounds()};
}

template <typename Planned, typename Make>
Answer OrRefusal(const Planned& planned, Make make) {
  if (const auto* refusal = std::get_if<RuinRefusal>(&planned)) return RefusalAnswer{std::string(refusal->Message)};
  return make(std::get<0>(planned));
}

// What a person needs to know when an entry is not a number: the entries
// take the region's decimal separator, and one of them holds the other.
std::string SeparatorHint(std::span<const std::string> entries) {
  const char separator = DecimalSeparator();
  const char other = separator == '.' ? ',' : '.';
  for (const std::string& entry : entries) {
    if (entry.find(other) != std::string::npos) {
      return std::string("entries take the decimal separator '") + separator +
             "' of the region's settings (LC_NUMERIC)";
    }
  }
  return {};
}

Answer CapitalAnswerOf(Model model, const std::vector<Extended>& e) {
  const auto make = [](Extended target) {
    return [target](const planning::CapitalAnswer& a) -> Answer {
      return TargetAnswer{true, target, a.shown, a.exact, a.at_shown, a.true_at_shown};
    };
  };
  if (model == Model::FixedAmount) {
    return OrRefusal(planning::CapitalForTarget(FixedAmountEntries{e[0], e[1], e[2], 0}, e[3]), make(e[3]));
  }
  return OrRefusal(planning::CapitalForTarget(FixedRatioEntries{e[0], e[1], e[2], 0, e[3]}, e[4]), make(e[4]));
}

Answer BetRateAnswerOf(const std::vector<Extended>& e) {
  return OrRefusal(planning::BetRateForTarget(FixedRatioEntries{e[0], e[1], 0, e[2], e[3]}, e[4]),
                   [&](const planning::BetRateAnswer& a) -> Answer {
                     return TargetAnswer{false, e[4], a.shown, a.limit, a.at_shown, a.true_at_shown};
                   });
}

Answer KellyAnswerOf(const std::vector<Extended>& e) {
  return OrRefusal(planning::GrowthOptimalBet(FixedRatioEntries{e[0], e[1], 0, e[2], e[3]}),
                   [](const planning::GrowthOptimalAnswer& a) -> Answer {
                     return KellyAnswer{a.bet_rate, a.half_rate, a.at_rate, a.at_half_rate};
                   });
}

Answer DoubtAnswerOf(Model model, const std::vector<Extended>& e, const OptionValues& options) {
  const Extended bets = e[0];
  Extended wins = e[1];
  const Extended confidence = ParseEntryNumber(options.confidence);
  if (options.win_rate) {
    // A measured win rate goes through the page's own test first.
    if (!(wins > 0 && wins < 100)) {
      return RefusalAnswer{std::string(model == Model::FixedAmount ? kFixedAmountWinRateRefusal
                                                                   : kFixedRatioWinRateRefusal)};
    }
    FloatingPointModeGuard mode;
    wins = wins / 100 * bets;
  }
  const Extended level = confidence / 100;
  const planning::DoubtOrRefusal doubt =
      model == Model::FixedAmount
          ? planning::WinRateDoubt(FixedAmountEntries{0, e[2], e[3], e[4]}, wins, bets, level)
          : planning::WinRateDoubt(FixedRatioEntries{0, e[2], e[3], e[4], e[5]}, wins, bets, level);
  return OrRefusal(doubt, [&](const planning::DoubtAnswer& a) -> Answer {
    return DoubtAnswer{wins, bets, confidence, a};
  });
}

// A page's entries read as numbers, its walk and the line on which the
// walk is ruined; within, curve and goal start from it. Inside a
// FloatingPointModeGuard.
struct PageWalk {
  FixedAmountEntries amount{};
  FixedRatioEntries ratio{};
  WalkOrRefusal walk;
  // The entries as typed, once the walk stands.
  planning::FixedAmountTerms amount_terms{};
  planning::FixedRatioTerms ratio_terms{};
};

// The texts are those of `e`, in the page's order.
PageWalk PageWalkOf(Model model, std::span<const Extended> e, std::span<const std::string> texts) {
  PageWalk page{{}, {}, RuinRefusal{}};
  using planning::LineTerm;
  if (model == Model::FixedAmount) {
    page.amount = {e[0], e[1], e[2], e[3]};
    page.walk = FixedAmountWalk(page.amount);
    if (std::holds_alternative<RuinWalk>(page.walk)) {
      page.amount_terms = {LineTerm::OfEntry(texts[1]), LineTerm::OfEntry(texts[2]), LineTerm::OfEntry(texts[3])};
    }
  } else {
    page.ratio = {e[0], e[1], e[2], e[3], e[4]};
    page.walk = FixedRatioWalk(page.ratio);
    if (std::holds_alternative<RuinWalk>(page.walk)) {
      page.ratio_terms = {LineTerm::OfEntry(texts[1]), LineTerm::OfEntry(texts[2]), LineTerm::OfEntry(texts[3]),
                          LineTerm::OfEntry(texts[4])};
    }
  }
  return page;
}

planning::RuinLine LineOf(Model model, const PageWalk& page) {
  if (model == Model::FixedAmount) return planning::RuinLineOf(page.amount_terms);
  return planning::RuinLineOf(page.ratio_terms);
}

// A horizon entry: "ever", or a whole number of bets read as an entry.
struct Horizon {
  bool ever;
  Extended bets;
};

Horizon ReadHorizon(const std::string& text) {
  if (text == "ever") return {true, 0};
  return {false, ParseEntryNumber(text)};
}

Answer WithinAnswerOf(Model model, const Request& request, planning::Executor& executor) {
  const Horizon horizon = ReadHorizon(request.entries[0]);
  const std::vector<Extended> e = ReadInOrder(std::span(request.entries).subspan(1));
  FloatingPointModeGuard mode;
  const PageWalk page = PageWalkOf(model, e, std::span(request.entries).subspan(1));
  if (const auto* refusal = std::get_if<RuinRefusal>(&page.walk)) return RefusalAnswer{std::string(refusal->Message)};
  const bool ever = horizon.ever;
  std::optional<std::uint64_t> bets;
  if (!ever) {
    bets = WholeCount(horizon.bets);
    if (!bets) return RefusalAnswer{std::string(planning::kBetCountRefusal)};
  }
  const RuinWalk& w = std::get<RuinWalk>(page.walk);
  const planning::RuinLine line = LineOf(model, page);
  const OptionValues& o = request.options;
  if (!o.monte_carlo) {
    // Ruin ever is the page's own bracket, exact already.
    if (ever) return BracketAnswer{WalkBracket(w)};
    const planning::ExactSettings settings{*bets, o.work};
    return WithinExactAnswer{*bets, planning::RuinWithinExactly(w, line, settings), WalkBracket(w),
                             planning::TrueRuinEver(w)};
  }
  planning::SimulationSettings settings = o.simulation;
  settings.horizon = bets;
  const std::uint64_t per_path = std::min(settings.horizon.value_or(settings.step_budget), settings.step_budget);
  if (per_path > kMostSimulatedBets / settings.paths) {
    return UsageAnswer{"within simulates at most " + std::to_string(kMostSimulatedBets) +
                       " bets: --paths times the lesser of HORIZON and --budget"};
  }
  return WithinAnswer{settings.horizon, settings.seed, planning::SimulateRuin(w, line, settings, executor),
                      WalkBracket(w)};
}

// t from 1 to the horizon, or exactly `count` of them spaced evenly in
// logarithm, both ends included: where rounding would give one t twice,
// the next t is taken, and the last ones leave room for those after them.
std::vector<std::uint64_t> CurveBets(std::uint64_t horizon, std::optional<std::uint64_t> count) {
  std::vector<std::uint64_t> bets;
  if (!count || *count >= horizon) {
    for (std::uint64_t t = 1; t <= horizon; ++t) bets.push_back(t);
    return bets;
  }
  const long double top = std::log(static_cast<long double>(horizon));
  for (std::uint64_t k = 0; k < *count; ++k) {
    auto t = static_cast<std::uint64_t>(
        std::llround(std::exp(top * static_cast<long double>(k) / static_cast<long double>(*count - 1))));
    if (!bets.empty()) t = std::max(t, bets.back() + 1);
    bets.push_back(std::min(t, horizon - (*count - 1 - k)));
  }
  return bets;
}

Answer CurveAnswerOf(Model model, const Request& request) {
  const std::vector<Extended> e = ReadInOrder(request.entries);
  FloatingPointModeGuard mode;
  const PageWalk page = PageWalkOf(model, std::span(e).subspan(1), std::span(request.entries).subspan(1));
  if (const auto* refusal = std::get_if<RuinRefusal>(&page.walk)) return RefusalAnswer{std::string(refusal->Message)};
  const std::optional<std::uint64_t> horizon = WholeCount(e[0]);
  if (!horizon) return RefusalAnswer{std::string(planning::kBetCountRefusal)};
  if (*horizon > planning::kMostCurvePoints) {
    return UsageAnswer{"curve computes at most " + std::to_string(planning::kMostCurvePoints) + " bets"};
  }
  const RuinWalk& w = std::get<RuinWalk>(page.walk);
  const planning::RuinLine line = LineOf(model, page);
  planning::ExactCurve curve = planning::RuinCurveExactly(w, line, {*horizon, request.options.work});
  CurveAnswer answer{*horizon, {}, curve.result, planning::MedianBetsToRuin(curve.points), WalkBracket(w),
                     planning::TrueRuinEver(w)};
  for (const std::uint64_t t : CurveBets(curve.points.size(), request.options.points)) {
    answer.points.push_back(curve.points[t - 1]);
  }
  return answer;
}

Answer GoalAnswerOf(Model model, const Request& request) {
  const Extended goal = ParseEntryNumber(request.entries[0]);
  const Horizon horizon = ReadHorizon(request.entries[1]);
  const std::vector<Extended> e = ReadInOrder(std::span(request.entries).subspan(2));
  FloatingPointModeGuard mode;
  const PageWalk page = PageWalkOf(model, e, std::span(request.entries).subspan(2));
  if (const auto* refusal = std::get_if<RuinRefusal>(&page.walk)) return RefusalAnswer{std::string(refusal->Message)};
  const Extended capital = model == Model::FixedAmount ? page.amount.capital : page.ratio.capital;
  if (!(goal > capital)) return RefusalAnswer{std::string(planning::kGoalRefusal)};
  planning::GoalSettings settings{std::nullopt, request.options.work};
  if (!horizon.ever) {
    const std::optional<std::uint64_t> bets = WholeCount(horizon.bets);
    if (!bets) return RefusalAnswer{std::string(planning::kBetCountRefusal)};
    settings.horizon = *bets;
  }
  const RuinWalk& w = std::get<RuinWalk>(page.walk);
  const planning::LineTerm goal_term = planning::LineTerm::OfEntry(request.entries[0]);
  const planning::GoalWalk goal_walk =
      model == Model::FixedAmount ? planning::FixedAmountGoal(page.amount, page.amount_terms, w, goal_term)
                                  : planning::FixedRatioGoal(page.ratio, page.ratio_terms, w, goal_term);
  return GoalAnswer{goal, planning::TypedDecimal(ScanEntryDecimal(request.entries[0])), settings.horizon,
                    planning::GoalBeforeRuin(goal_walk, settings)};
}

Answer DrawdownAnswerOf(Model model, const Request& request, planning::Executor& executor) {
  const Extended drawdown = ParseEntryNumber(request.entries[0]);
  const Extended horizon = ParseEntryNumber(request.entries[1]);
  const std::vector<Extended> e = ReadInOrder(std::span(request.entries).subspan(2));
  FloatingPointModeGuard mode;
  const PageWalk page = PageWalkOf(model, e, std::span(request.entries).subspan(2));
  if (const auto* refusal = std::get_if<RuinRefusal>(&page.walk)) return RefusalAnswer{std::string(refusal->Message)};
  const std::optional<std::uint64_t> bets = WholeCount(horizon);
  if (!bets) return RefusalAnswer{std::string(planning::kBetCountRefusal)};
  const bool of_peak = model == Model::FixedRatio;
  if (!(drawdown > 0) || (of_peak && !(drawdown < 100))) {
    return RefusalAnswer{std::string(planning::kDrawdownRefusal)};
  }
  const RuinWalk& w = std::get<RuinWalk>(page.walk);
  const planning::DrawdownWalk walk = of_peak ? planning::FixedRatioDrawdownWalk(page.ratio, page.ratio_terms, w)
                                              : planning::FixedAmountDrawdownWalk(page.amount, page.amount_terms, w);
  const planning::DrawdownDepth depth =
      planning::DepthAsked(walk, planning::DepthOfDrawdown(walk, drawdown),
                           planning::DepthTermOfDrawdown(walk, planning::LineTerm::OfEntry(request.entries[0])));
  const OptionValues& o = request.options;
  const planning::ShownDecimal typed = planning::TypedDecimal(ScanEntryDecimal(request.entries[0]));
  if (!o.monte_carlo) {
    const planning::DrawdownSettings settings{*bets, o.work};
    return DrawdownAnswer{of_peak, drawdown, typed, *bets, walk.lattice.has_value(),
                          planning::DrawdownWithin(walk, depth, settings),
                          planning::LargestDrawdownWithin(walk, settings)};
  }
  const std::uint64_t paths = o.simulation.paths;
  if (paths > planning::kMostDrawdownPaths) {
    return UsageAnswer{"drawdown simulates at most " + std::to_string(planning::kMostDrawdownPaths) + " paths"};
  }
  if (*bets > kMostSimulatedBets / paths) {
    return UsageAnswer{"drawdown simulates at most " + std::to_string(kMostSimulatedBets) +
                       " bets: --paths times HORIZON"};
  }
  return DrawdownSimulatedAnswer{
      of_peak, drawdown, typed, *bets, o.simulation.seed,
      planning::SimulateDrawdown(walk, depth, {*bets, paths, o.simulation.seed}, executor)};
}

}  // namespace

std::optional<std::uint64_t> WholeCount(Extended value) {
  if (!(value >= 1 && value <= 1e18L && std::floor(value) == value)) return std::nullopt;
  return static_cast<std::uint64_t>(value);
}

Answer Catching(const std::function<Answer()>& answer, std::span<const std::string> entries) {
  try {
    return answer();
  } catch (const EConvertError& e) {
    return ErrorAnswer{ErrorBoxText(e.Message()), SeparatorHint(entries)};
  } catch (const Exception& e) {  // an arithmetic error, ours or Boost's
    return ErrorAnswer{ErrorBoxText(e.Message()), {}};
  } catch (const std::bad_alloc&) {
    return ErrorAnswer{"Out of memory.", {}};
  } catch (const std::exception& e) {
    return ErrorAnswer{ErrorBoxText(e.what()), {}};
  } catch (...) {
    return ErrorAnswer{"Unknown error.", {}};
  }
}

Answer AnswerPage(Model model, std::span<const std::string> e) {
  return Catching([&]() -> Answer {
    if (model == Model::FixedAmount) return OfOutcome(CalcFixedAmount(e[0], e[1], e[2], e[3]));
    return OfOutcome(CalcFixedRatio(e[0], e[1], e[2], e[3], e[4]));
  }, e);
}

Answer AnswerRequest(const Request& request, planning::Executor& executor) {
  const Form& form = *request.form;
  if (form.question == Question::Page) return AnswerPage(form.model, request.entries);
  return Catching([&]() -> Answer {
    switch (form.question) {
      case Question::Capital:
        if (form.model == Model::History) return HistoryCapitalAnswerOf(request);
        return CapitalAnswerOf(form.model, ReadInOrder(request.entries));
      case Question::BetRate:
        if (form.model == Model::History) return HistoryBetRateAnswerOf(request);
        return BetRateAnswerOf(ReadInOrder(request.entries));
      case Question::Kelly:
        if (form.model == Model::History) return HistoryKellyAnswerOf(request);
        return KellyAnswerOf(ReadInOrder(request.entries));
      case Question::Doubt:
        if (form.model == Model::History) return HistoryDoubtAnswerOf(request, executor);
        return DoubtAnswerOf(form.model, ReadInOrder(request.entries), request.options);
      case Question::Within:
        if (form.model == Model::History) return HistoryWithinAnswerOf(request, executor);
        return WithinAnswerOf(form.model, request, executor);
      case Question::Curve: return CurveAnswerOf(form.model, request);
      case Question::Goal: return GoalAnswerOf(form.model, request);
      case Question::Drawdown:
        if (form.model == Model::History) return HistoryDrawdownAnswerOf(request, executor);
        return DrawdownAnswerOf(form.model, request, executor);
      case Question::History: return HistoryAnswerOf(request);
      case Question::Fan: return FanAnswerOf(request, executor);
      case Question::Stake: return StakeAnswerOf(request);
      case Question::Page:
      case Question::Sweep: break;
    }
    return UsageAnswer{"sweep answers with many rows"};
  }, request.entries);
}

}  // namespace tovek::questions
