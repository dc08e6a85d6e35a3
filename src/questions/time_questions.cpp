// SPDX-License-Identifier: MIT
// The questions of a page over time: ruin within a horizon, its curve, a
// goal before ruin, and a drawdown from the running peak.
#include <algorithm>
#include <cmath>

#include "planning/drawdown_exact.h"
#include "planning/drawdown_simulation.h"
#include "planning/drawdown_walk.h"
#include "planning/goal_before_ruin.h"
#include "planning/largest_drawdown.h"
#include "planning/planning_refusals.h"
#include "planning/ruin_within.h"
#include "planning/ruin_within_exact.h"
#include "planning/true_ruin_base.h"
#include "questions/entries.h"
#include "questions/entry_words.h"
#include "questions/form_families.h"
#include "questions/page_walk.h"
#include "questions/request.h"
#include "ruin/entry_grammar.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"

namespace tovek::questions {
namespace {

using namespace entry_words;

// Answers what can happen to a page's capital over a number of bets: ruin within a horizon or
// ever, ruin after each bet, a goal reached before ruin, and a fall from the peak. The four answer
// functions follow one path: read entries, walk the page under the floating-point guard, return a
// refusal or a usage answer where one applies, and otherwise compute from the walk. A refusal of
// the walk goes ahead of one for HORIZON. OnItsPage gives the functions one signature, and
// kTimeForms ties them to the rows of their questions, which TimeForms hands out.
Answer WithinAnswerOf(Model model, const Entries& e, const Request& request, planning::Executor& executor) {
  const Horizon horizon = e.HorizonOf("HORIZON");
  e.ReadInOrder();
  // The guard lives until the return, so the walk and what this thread computes from it run in its
  // mode. Made after the walk, it would miss the walk.
  FloatingPointModeGuard mode;
  const PageWalk page = PageWalkOf(model, e);
  if (const auto* refusal = std::get_if<RuinRefusal>(&page.walk)) return RefusalAnswer{std::string(refusal->Message)};
  const bool ever = horizon.ever;
  std::optional<std::uint64_t> bets;
  if (!ever) {
    // Asked only for a finite horizon, since ever has no count to refuse; bets then stays empty.
    if (auto refused = e.Refused({"HORIZON"})) return *refused;
    bets = WholeCount(horizon.bets);
  }
  // std::get throws if the variant holds a refusal, so this must stay after the test that returns
  // one.
  const RuinWalk& w = std::get<RuinWalk>(page.walk);
  const planning::RuinLine line = LineOf(model, page);
  const OptionValues& o = request.options;
  if (!o.monte_carlo) {
    // Ruin ever is the page's own bracket, exact already.
    if (ever) return BracketAnswer{WalkBracket(w)};
    // Reading *bets relies on the return for ever just above, since bets is empty in that case.
    const planning::ExactSettings settings{*bets, o.work, executor.Stop()};
    return WithinExactAnswer{*bets, planning::RuinWithinExactly(w, line, settings), WalkBracket(w),
                             planning::TrueRuinEver(w)};
  }
  planning::SimulationSettings settings = o.simulation;
  settings.horizon = bets;
  // An empty horizon means ever, and a path is then limited by the budget alone. With a budget of
  // 500, a horizon of 1000 and ever both give 500 bets a path.
  const std::uint64_t per_path = std::min(settings.horizon.value_or(settings.step_budget), settings.step_budget);
  // Dividing the cap avoids a product that could overflow, and rounding down refuses just the same
  // requests. With a cap of 100 and 30 paths, 100 / 30 is 3: three bets a path make 90 and pass,
  // four make 120 and are refused. It needs at least one path.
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
  // Past this test the count is below the horizon, which leaves room for distinct t. A horizon of
  // 0 gives an empty list.
  if (!count || *count >= horizon) {
    for (std::uint64_t t = 1; t <= horizon; ++t) bets.push_back(t);
    return bets;
  }
  // Point k is the horizon to the power k / (count - 1), which runs from 1 to the horizon. For
  // horizon 100 and count 5 that is 1, 3.16, 10, 31.6 and 100, rounded to 1, 3, 10, 32 and 100.
  const long double top = std::log(static_cast<long double>(horizon));
  for (std::uint64_t k = 0; k < *count; ++k) {
    auto t = static_cast<std::uint64_t>(
        std::llround(std::exp(top * static_cast<long double>(k) / static_cast<long double>(*count - 1))));
    // For horizon 10 and count 8 the rounded values begin 1, 1, 2, 3, 4, 5, and this makes them 1,
    // 2, 3, 4, 5, 6.
    if (!bets.empty()) t = std::max(t, bets.back() + 1);
    // The cap is the horizon less the points still to come: for horizon 10 and count 8, k = 6 may
    // reach 9 and k = 7 may reach 10. The point before obeyed a cap one lower, so the capped t
    // still lies above it.
    bets.push_back(std::min(t, horizon - (*count - 1 - k)));
  }
  return bets;
}

Answer CurveAnswerOf(Model model, const Entries& e, const Request& request, const planning::Executor& executor) {
  e.ReadInOrder();
  FloatingPointModeGuard mode;
  const PageWalk page = PageWalkOf(model, e);
  if (const auto* refusal = std::get_if<RuinRefusal>(&page.walk)) return RefusalAnswer{std::string(refusal->Message)};
  if (auto refused = e.Refused({"HORIZON"})) return *refused;
  const std::uint64_t horizon = *WholeCount(e.Count("HORIZON"));
  // Tested before the curve is computed, so that too long a horizon costs no more than the walk.
  if (horizon > planning::kMostCurvePoints) {
    return UsageAnswer{"curve computes at most " + std::to_string(planning::kMostCurvePoints) + " bets"};
  }
  const RuinWalk& w = std::get<RuinWalk>(page.walk);
  const planning::RuinLine line = LineOf(model, page);
  planning::ExactCurve curve = planning::RuinCurveExactly(w, line, {horizon, request.options.work, executor.Stop()});
  // The median is taken from the whole curve, so the points option does not move it. The empty
  // list is filled below.
  CurveAnswer answer{horizon, {}, curve.result, planning::MedianBetsToRuin(curve.points), WalkBracket(w),
                     planning::TrueRuinEver(w)};
  // The picks are spread over the length of the curve and not over horizon, so t - 1 stays an
  // index into it should the curve be shorter.
  for (const std::uint64_t t : CurveBets(curve.points.size(), request.options.points)) {
    answer.points.push_back(curve.points[t - 1]);
  }
  return answer;
}

Answer GoalAnswerOf(Model model, const Entries& e, const Request& request, const planning::Executor& executor) {
  const Extended goal = e.Amount("GOAL");
  const Horizon horizon = e.HorizonOf("HORIZON");
  e.ReadInOrder();
  FloatingPointModeGuard mode;
  const PageWalk page = PageWalkOf(model, e);
  if (const auto* refusal = std::get_if<RuinRefusal>(&page.walk)) return RefusalAnswer{std::string(refusal->Message)};
  const Extended capital = model == Model::FixedAmount ? page.amount.capital : page.ratio.capital;
  // The negation refuses a goal equal to the capital, and a NaN too. With a capital of 100, a goal
  // of 100 is refused and 101 goes on.
  if (!(goal > capital)) return RefusalAnswer{std::string(kGoal.kind.refusal)};
  // An empty horizon stands for ever; a count replaces it only where one was entered.
  planning::GoalSettings settings{std::nullopt, request.options.work, executor.Stop()};
  if (!horizon.ever) {
    if (auto refused = e.Refused({"HORIZON"})) return *refused;
    settings.horizon = *WholeCount(horizon.bets);
  }
  const RuinWalk& w = std::get<RuinWalk>(page.walk);
  // Built from the entry's text, whereas the comparison with the capital uses the number read from
  // it.
  const planning::LineTerm goal_term = planning::LineTerm::OfEntry(e.Text("GOAL"));
  const planning::GoalWalk goal_walk =
      model == Model::FixedAmount ? planning::FixedAmountGoal(page.amount, page.amount_terms, w, goal_term)
                                  : planning::FixedRatioGoal(page.ratio, page.ratio_terms, w, goal_term);
  return GoalAnswer{goal, planning::TypedDecimal(ScanEntryDecimal(e.Text("GOAL"))), settings.horizon,
                    planning::GoalBeforeRuin(goal_walk, settings)};
}

Answer DrawdownAnswerOf(Model model, const Entries& e, const Request& request, planning::Executor& executor) {
  const Extended drawdown = e.Number("DRAWDOWN");
  e.ReadInOrder();
  FloatingPointModeGuard mode;
  const PageWalk page = PageWalkOf(model, e);
  if (const auto* refusal = std::get_if<RuinRefusal>(&page.walk)) return RefusalAnswer{std::string(refusal->Message)};
  // DRAWDOWN was read before the walk, yet its refusal is returned only here, so that one for the
  // page comes first.
  if (auto refused = e.Refused({"HORIZON", "DRAWDOWN"})) return *refused;
  const std::uint64_t bets = *WholeCount(e.Count("HORIZON"));
  // On the fixed-ratio page the drawdown is a percent of the peak.
  const bool of_peak = model == Model::FixedRatio;
  const RuinWalk& w = std::get<RuinWalk>(page.walk);
  const planning::DrawdownWalk walk = of_peak ? planning::FixedRatioDrawdownWalk(page.ratio, page.ratio_terms, w)
                                              : planning::FixedAmountDrawdownWalk(page.amount, page.amount_terms, w);
  const planning::DrawdownDepth depth =
      planning::DepthAsked(walk, planning::DepthOfDrawdown(walk, drawdown),
                           planning::DepthTermOfDrawdown(walk, planning::LineTerm::OfEntry(e.Text("DRAWDOWN"))));
  const OptionValues& o = request.options;
  const planning::ShownDecimal typed = planning::TypedDecimal(ScanEntryDecimal(e.Text("DRAWDOWN")));
  if (!o.monte_carlo) {
    // Both calls get these settings, so the work limit is handed to each of them and not split
    // between the two.
    const planning::DrawdownSettings settings{bets, o.work, executor.Stop()};
    return DrawdownAnswer{of_peak, drawdown, typed, bets, walk.lattice.has_value(),
                          planning::DrawdownWithin(walk, depth, settings),
                          planning::LargestDrawdownWithin(walk, settings)};
  }
  const std::uint64_t paths = o.simulation.paths;
  if (paths > planning::kMostDrawdownPaths) {
    return UsageAnswer{"drawdown simulates at most " + std::to_string(planning::kMostDrawdownPaths) + " paths"};
  }
  // HORIZON is always a count here, so paths times bets bounds the simulation without a step
  // budget. The division works as in WithinAnswerOf and also needs at least one path.
  if (bets > kMostSimulatedBets / paths) {
    return UsageAnswer{"drawdown simulates at most " + std::to_string(kMostSimulatedBets) +
                       " bets: --paths times HORIZON"};
  }
  return DrawdownSimulatedAnswer{
      of_peak, drawdown, typed, bets, o.simulation.seed,
      planning::SimulateDrawdown(walk, depth, {bets, paths, o.simulation.seed}, executor)};
}

// A form's answer: `answer_of` asked of the page the form reads, so that
// the row of the form names its model once.
template <auto answer_of>
Answer OnItsPage(const Entries& e, const Request& r, planning::Executor& x) {
  // The model is taken from the request's form, so r.form must point to one.
  return answer_of(r.form->model, e, r, x);
}

constexpr std::array kHorizonOrEverLead{kHorizonOrEver};
constexpr std::array kHorizonLead{kHorizon};
constexpr std::array kGoalLead{kGoal, kHorizonOrEver};
// The drawdown has a lead for each page, since it is a percent of the peak on the fixed-ratio page
// only.
constexpr std::array kAmountDrawdownLead{kAmountDrawdown, kHorizon};
constexpr std::array kRatioDrawdownLead{kRatioDrawdown, kHorizon};

constexpr std::array<std::string_view, 6> kWithinOptions{"work", "monte-carlo", "paths", "seed", "budget", "jobs"};
constexpr std::array<std::string_view, 5> kCurveOptions{"points", "work", "plot", "target", "floor"};
constexpr std::array<std::string_view, 1> kGoalOptions{"work"};
// No "budget" here: a drawdown always has a finite horizon to end its paths, while within may be
// asked for ever.
constexpr std::array<std::string_view, 5> kDrawdownOptions{"work", "monte-carlo", "paths", "seed", "jobs"};

// Each question has a row for each model, with the same function in both; the model in the row
// decides which page that function reads. Only the curve's rows put a table before the answer.
constexpr std::array<Form, 8> kTimeForms{{
    {Question::Within, "within", Model::FixedAmount, true, kHorizonOrEverLead, kAmountPage, kWithinOptions,
     OnItsPage<WithinAnswerOf>, true},
    {Question::Within, "within", Model::FixedRatio, true, kHorizonOrEverLead, kRatioPage, kWithinOptions,
     OnItsPage<WithinAnswerOf>, true},
    {Question::Curve, "curve", Model::FixedAmount, true, kHorizonLead, kAmountPage, kCurveOptions,
     OnItsPage<CurveAnswerOf>, true, {}, FormOutput::TableThenAnswer},
    {Question::Curve, "curve", Model::FixedRatio, true, kHorizonLead, kRatioPage, kCurveOptions,
     OnItsPage<CurveAnswerOf>, true, {}, FormOutput::TableThenAnswer},
    {Question::Goal, "goal", Model::FixedAmount, true, kGoalLead, kAmountPage, kGoalOptions,
     OnItsPage<GoalAnswerOf>, true},
    {Question::Goal, "goal", Model::FixedRatio, true, kGoalLead, kRatioPage, kGoalOptions,
     OnItsPage<GoalAnswerOf>, true},
    {Question::Drawdown, "drawdown", Model::FixedAmount, true, kAmountDrawdownLead, kAmountPage, kDrawdownOptions,
     OnItsPage<DrawdownAnswerOf>, true},
    {Question::Drawdown, "drawdown", Model::FixedRatio, true, kRatioDrawdownLead, kRatioPage, kDrawdownOptions,
     OnItsPage<DrawdownAnswerOf>, true},
}};

}  // namespace

// The span views a constant of static storage, so callers may keep it.
std::span<const Form> TimeForms() { return kTimeForms; }

}  // namespace tovek::questions
