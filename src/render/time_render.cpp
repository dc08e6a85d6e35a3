// SPDX-License-Identifier: MIT
#include "render/time_render.h"

#include <cmath>

#include "render/answer_json.h"
#include "render/number_text.h"
#include "render/shared_phrases.h"
#include "ruin/ruin_text.h"

namespace tovek::render {

using namespace questions;

namespace {

// What the exact computation of ruin within a horizon reports, within and
// curve alike: the bracket, the bets and work it took, the page's bracket of
// ruin ever and the proven one.
JsonObject ExactJson(std::string_view question, std::uint64_t horizon, const planning::ExactResult& r) {
  // "horizon" is the number of bets asked for and "bets" the number computed, which is smaller
  // when the work ran out. The object is returned open, for the caller to add its own members.
  JsonObject json = Question(question);
  json.String("method", "exact").Whole("horizon", horizon);
  BracketFields(json, {r.lower, r.upper});
  return json.Whole("bets", r.bets)
      .Whole("work", r.work)
      .Whole("widest", r.widest)
      .Number("dropped", r.dropped)
      .Number("set_aside", r.set_aside)
      .Number("rounding", r.rounding);
}

JsonObject& EverFields(JsonObject& json, const RuinBounds& ever, const RuinBounds& true_ever) {
  // Two brackets of ruin without a horizon stand side by side, so each needs its own prefix. The
  // caller's object is returned by reference to let it chain the sentence on.
  return json.Number("ever_lower", ever.Lower)
      .Number("ever_upper", ever.Upper)
      .Number("true_ever_lower", true_ever.Lower)
      .Number("true_ever_upper", true_ever.Upper);
}

// A drawdown is a percentage of the peak or an amount of money; figures of the two kinds are
// comparable only with this unit beside them.
std::string_view DrawdownUnit(bool of_peak) { return of_peak ? "％" : "万円"; }

// A drawdown, rounded toward `direction`, in its unit; 0 as it is.
std::string DrawdownText(Extended value, int direction, bool of_peak) {
  // Lower ends pass a negative direction and upper ends a positive one, so the printed range still
  // contains the computed one. Anything not above 0 is written "0" without going through the
  // rounding.
  const std::string figure = value > 0 ? Shown(direction < 0 ? RoundDown(value) : RoundUp(value)) : "0";
  return figure + std::string(DrawdownUnit(of_peak));
}

// A quantile found exactly is one value, a decimal of the lattice held
// within an ulp, so it is shown as that decimal (6.6, not 6.59999);
// otherwise the range it lies in, rounded outward.
std::string QuantileText(const planning::QuantileBracket& q, bool of_peak) {
  // Equal ends are compared exactly on purpose: they mark a quantile that was found, not one that
  // was narrowed down. Zero is kept from Near, which expects a positive figure.
  if (q.lower == q.upper) {
    std::string text = q.lower > 0 ? Near(q.lower) : std::string("0");
    text += DrawdownUnit(of_peak);
    return text;
  }
  return DrawdownText(q.lower, -1, of_peak) + "～" + DrawdownText(q.upper, +1, of_peak);
}

// The drawdown as typed, in its unit.
std::string DrawdownQuestion(std::uint64_t horizon, const ShownDecimal& drawdown, bool of_peak) {
  std::string text = std::to_string(horizon) + "回以内にピークから" + Shown(drawdown);
  text += DrawdownUnit(of_peak);
  return text + "以上下落する";
}

// The exact and the simulated drawdown start with the same members and differ in "method", so a
// reader can handle both until the results begin.
JsonObject DrawdownJsonHead(std::string_view method, bool of_peak, Extended drawdown, std::uint64_t horizon) {
  JsonObject json = Question("drawdown");
  json.String("method", method)
      .Number("drawdown", drawdown)
      .String("unit", DrawdownUnit(of_peak))
      .Whole("horizon", horizon);
  return json;
}

}  // namespace

std::string AnswerSentence(const WithinAnswer& a) {
  const planning::SimulationResult& r = a.simulation;
  // Without a horizon the sentence opens directly with 破産確率, meaning ruin at any time.
  std::string text = a.horizon ? std::to_string(*a.horizon) + "回以内の" : "";
  text += "破産確率：" + SimulatedChance(r.ruin, r.paths, a.seed);
  // The paths cut by the budget are always reported when there is no horizon, even if there are 0,
  // because the estimate then speaks of ruin ever and a cut path has not settled that. With a
  // horizon they are named only if there are some.
  if (r.cut > 0 || !a.horizon) text += "、予算で打ち切った試行" + std::to_string(r.cut) + "回";
  // This closes the parenthesis that SimulatedChance left open.
  return text + "）";
}

std::string AnswerJson(const WithinAnswer& a) {
  const planning::SimulationResult& r = a.simulation;
  JsonObject json = Question("within");
  json.String("method", "monte-carlo");
  // "horizon" is a number or the string "ever", so a reader has to accept both types.
  if (a.horizon) {
    json.Whole("horizon", *a.horizon);
  } else {
    json.String("horizon", "ever");
  }
  json.Whole("paths", r.paths)
      .Whole("seed", a.seed)
      .Whole("ruined", r.ruined)
      .Whole("cut", r.cut)
      .Whole("steps", r.steps);
  EstimateFields(json, r.ruin);
  // The computed bracket of ruin ever stands beside the simulated estimate, for comparison.
  return json.Number("ever_lower", a.ever.Lower)
      .Number("ever_upper", a.ever.Upper)
      .String("sentence", AnswerSentence(a))
      .Text();
}

std::string AnswerSentence(const WithinExactAnswer& a) {
  std::string text = std::to_string(a.horizon) + "回以内：" + BuildRuinText(a.exact.lower, a.exact.upper);
  // Fewer bets than asked means that the work ran out. With a horizon of 1000 and 600 bets
  // computed, the sentence still says 1000, and the note explains that what lies past 600 is
  // counted in the upper bound.
  if (a.exact.bets < a.horizon) text += WorkRanOut(a.exact.bets);
  return text;
}

std::string AnswerJson(const WithinExactAnswer& a) {
  JsonObject json = ExactJson("within", a.horizon, a.exact);
  return EverFields(json, a.ever, a.true_ever).String("sentence", AnswerSentence(a)).Text();
}

std::string AnswerSentence(const CurveAnswer& a) {
  // The sentence names the bets computed, not the horizon asked for, because the median that
  // follows is taken over those bets only.
  std::string text = std::to_string(a.result.bets) + "回以内：" + BuildRuinText(a.result.lower, a.result.upper);
  // No mass beyond the bound on rounding: there is no median to speak of.
  if (!(a.result.lower > 0)) return text + "、この間の破産は計算の誤差の範囲で、中央値は求まりません";
  text += "、その間に破産する場合の回数の中央値：";
  text += std::to_string(a.median.earliest);
  // A median fixed to one bet is shown alone, as "120回"; one known only to lie between 118 and 125
  // is shown as "118～125回".
  if (a.median.latest != a.median.earliest) text += "～" + std::to_string(a.median.latest);
  text += "回";
  // Unlike WorkRanOut, this note says nothing of a remainder in the upper bound, since the
  // sentence claims nothing past the bets computed.
  if (a.result.bets < a.horizon) {
    text += "（計算量の上限で" + std::to_string(a.result.bets) + "回までを計算）";
  }
  return text;
}

std::string AnswerJson(const CurveAnswer& a) {
  JsonObject json = ExactJson("curve", a.horizon, a.result);
  // The medians are written whatever the bounds are. They are to be read only where the lower
  // bound is above 0, the condition under which the sentence gives them.
  json.Whole("median_earliest", a.median.earliest).Whole("median_latest", a.median.latest);
  return EverFields(json, a.ever, a.true_ever).String("sentence", AnswerSentence(a)).Text();
}

std::string AnswerSentence(const GoalAnswer& a) {
  const planning::GoalResult& r = a.result;
  std::string text = a.horizon ? std::to_string(*a.horizon) + "回以内に" : "";
  // Reaching the goal first and being ruined first are separate brackets. With a horizon neither
  // may have happened by the end, so the two chances need not add up to 100％.
  text += "目標" + Shown(a.goal_typed) + "万円に先に届く：" +
          ChanceBracket(r.goal_lower, r.goal_upper) + "、先に破産する：" + ChanceBracket(r.ruin_lower, r.ruin_upper);
  // With a horizon the expected count stops at the deadline as well as at a decision, and the
  // wording has to say so.
  text += a.horizon ? "、決着か期限までの回数の期待値：" : "、決着までの回数の期待値：";
  // An infinite upper end leaves the expectation without a usable range, so words replace the
  // figures that TenthsText would print.
  text += std::isinf(r.bets_upper) ? std::string("求まりません") : TenthsText(r.bets_lower, r.bets_upper);
  // The finished flag is used instead of comparing bets with the horizon, as there may be no
  // horizon to compare with.
  if (!r.finished) text += "（計算量の上限で" + std::to_string(r.bets) + "回までを計算し、残りは両方の上限に含む）";
  return text;
}

std::string AnswerJson(const GoalAnswer& a) {
  const planning::GoalResult& r = a.result;
  JsonObject json = Question("goal");
  json.String("method", "exact").Number("goal", a.goal);
  if (a.horizon) {
    json.Whole("horizon", *a.horizon);
  } else {
    json.String("horizon", "ever");
  }
  json.Number("goal_lower", r.goal_lower).Number("goal_upper", r.goal_upper);
  json.Number("ruin_lower", r.ruin_lower).Number("ruin_upper", r.ruin_upper);
  // An infinite bets_upper comes out as null followed by "bets_upper_reason", matching the case in
  // which the sentence gives no figure.
  json.Number("bets_lower", r.bets_lower).Number("bets_upper", r.bets_upper);
  return json.Whole("bets", r.bets)
      .Whole("work", r.work)
      .Bool("finished", r.finished)
      .String("sentence", AnswerSentence(a))
      .Text();
}

std::string AnswerSentence(const DrawdownAnswer& a) {
  const planning::DrawdownResult& r = a.result;
  std::string text = DrawdownQuestion(a.horizon, a.drawdown_typed, a.of_peak) + "：" + ChanceBracket(r.lower, r.upper);
  // Each quantile is worded by itself, so the median may be a single value while the 95th
  // percentile is a range.
  text += "、最大の下落の中央値：" + QuantileText(a.largest.median, a.of_peak) + "、95パーセンタイル：" +
          QuantileText(a.largest.p95, a.of_peak);
  text += "（厳密計算）";
  // The chance and the quantiles have separate limits on their work. Either note can appear
  // without the other, or both together.
  if (r.bets < a.horizon) text += WorkRanOut(r.bets);
  if (a.largest.work_ran_out) text += kQuantileWorkRanOut;
  return text;
}

std::string AnswerJson(const DrawdownAnswer& a) {
  const planning::DrawdownResult& r = a.result;
  JsonObject json = DrawdownJsonHead("exact", a.of_peak, a.drawdown, a.horizon);
  // The text comes from ChanceBracket, which says 確率 and not 破産確率, because the bounds are those of
  // a drawdown and not of ruin.
  json.Bool("lattice", a.lattice)
      .Number("lower", r.lower)
      .Number("upper", r.upper)
      .String("text", ChanceBracket(r.lower, r.upper));
  // Here ruined_first is written as an upper bound on a chance; in the simulated answer the member
  // "ruined_first" is a whole number of paths. The work of the quantiles is also kept apart from
  // that of the chance.
  return json.Number("ruined_first_upper", r.ruined_first)
      .Number("median_lower", a.largest.median.lower)
      .Number("median_upper", a.largest.median.upper)
      .Number("p95_lower", a.largest.p95.lower)
      .Number("p95_upper", a.largest.p95.upper)
      .Whole("bets", r.bets)
      .Whole("work", r.work)
      .Whole("widest", r.widest)
      .Number("dropped", r.dropped)
      .Number("rounding", r.rounding)
      .Whole("quantile_work", a.largest.work)
      .Bool("quantile_work_ran_out", a.largest.work_ran_out)
      .String("sentence", AnswerSentence(a))
      .Text();
}

std::string AnswerSentence(const DrawdownSimulatedAnswer& a) {
  const planning::DrawdownSimulation& s = a.simulation;
  // Fixes the unit for the six figures below, so that only the value and the direction of rounding
  // vary.
  const auto value = [&](double v, int direction) { return DrawdownText(v, direction, a.of_peak); };
  // The text after SimulatedChance carries on from the seed and closes its parenthesis. The median
  // and the 95th percentile are rounded down like the lower ends of their intervals, and only the
  // upper ends are rounded up.
  return DrawdownQuestion(a.horizon, a.drawdown_typed, a.of_peak) + "：" + SimulatedChance(s.chance, s.paths, a.seed) +
         "によるシミュレーション）、最大の下落の中央値：" + value(s.median, -1) + "（" +
         value(s.median_lower, -1) + "～" + value(s.median_upper, +1) + "）、95パーセンタイル：" +
         value(s.p95, -1) + "（" + value(s.p95_lower, -1) + "～" + value(s.p95_upper, +1) + "）";
}

std::string AnswerJson(const DrawdownSimulatedAnswer& a) {
  const planning::DrawdownSimulation& s = a.simulation;
  JsonObject json = DrawdownJsonHead("monte-carlo", a.of_peak, a.drawdown, a.horizon);
  // "reached" and "ruined_first" are counts out of "paths", and the seed is given with them so
  // that the run can be named exactly.
  json.Whole("paths", s.paths)
      .Whole("seed", a.seed)
      .Whole("reached", s.reached)
      .Whole("ruined_first", s.ruined_first)
      .Whole("steps", s.steps);
  EstimateFields(json, s.chance);
  // The quantiles are written unrounded, unlike in the sentence. Each is one sample value with an
  // interval around it, where the exact answer has only a lower and an upper end.
  return json.Number("median", s.median)
      .Number("median_lower", s.median_lower)
      .Number("median_upper", s.median_upper)
      .Number("p95", s.p95)
      .Number("p95_lower", s.p95_lower)
      .Number("p95_upper", s.p95_upper)
      .String("sentence", AnswerSentence(a))
      .Text();
}

}  // namespace tovek::render
