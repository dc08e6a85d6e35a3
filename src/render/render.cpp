// SPDX-License-Identifier: MIT
#include "render/render.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "render/json_writer.h"
#include "ruin/decimal_separator.h"
#include "ruin/fixed_format.h"
#include "ruin/ruin_text.h"
#include "ruin/shown_decimal.h"

namespace tovek::render {
namespace {

using namespace questions;

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// clang before 17 deduces no aggregate's arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// A percentage in the fixed format of the result sentence, with its sign.
std::string Percent(Extended value) { return FormatRuinPercent(value) + "％"; }

std::string Bracket(const RuinBounds& b) { return BuildRuinText(b.Lower, b.Upper); }

JsonObject& BracketFields(JsonObject& json, const RuinBounds& b) {
  return json.Number("lower", b.Lower).Number("upper", b.Upper).String("text", Bracket(b));
}

std::string OutcomeText(const RuinOutcome& outcome) {
  return outcome.IsBounds() ? Bracket(outcome.Bounds()) : std::string(outcome.RefusalMessage());
}

JsonObject OutcomeJson(const RuinOutcome& outcome) {
  JsonObject json;
  if (outcome.IsRefusal()) return json.String("refusal", outcome.RefusalMessage());
  return BracketFields(json, outcome.Bounds());
}

Extended Scaled(double fraction) { return 100 * static_cast<Extended>(fraction); }

// "破産確率をt％以下にする<what>：<shown><bound>（bracket）"
std::string TargetSentence(const TargetAnswer& a) {
  return "破産確率を" + Percent(a.target) + "以下にする" + (a.capital ? "資金" : "賭け率") + "：" +
         ShownText(a.shown, DecimalSeparator()) + (a.capital ? "万円以上" : "％以下") + "（" +
         Bracket(a.at_shown) + "）";
}

std::string KellySentence(const KellyAnswer& a) {
  return "成長率最大の賭け率（ケリー基準）：" + Percent(a.bet_rate) + "（" + OutcomeText(a.at_rate) +
         "）、その半分の" + Percent(a.half_rate) + "：（" + OutcomeText(a.at_half_rate) + "）";
}

std::string DoubtSentence(const DoubtAnswer& a) {
  const planning::DoubtAnswer& d = a.doubt;
  std::string text = "勝率の" + FormatRuinPercent(a.confidence) + "％信頼区間：" +
                     Percent(d.interval_percent.lower) + "～" + Percent(d.interval_percent.upper) + "、" +
                     BuildRuinText(d.ruin_lower, d.ruin_upper);
  if (!d.lower_end_has_edge) {
    text += d.lower_end_grows_not ? "（区間の下端では成長率が正でないため、上限は100％）"
                                  : "（区間の下端では期待値が正でないため、上限は100％）";
  }
  switch (d.bets_to_trust.kind) {
    case planning::TrustKind::Bets:
      text += "、下端でも期待値が正になる賭けの回数：" + std::to_string(d.bets_to_trust.bets) + "回以上";
      break;
    case planning::TrustKind::Never:
      text += d.measured_grows_not ? "、この勝率では賭けを増やしても下端の成長率は正になりません"
                                   : "、この勝率では賭けを増やしても下端の期待値は正になりません";
      break;
    case planning::TrustKind::BeyondCap:
      text += "、下端でも期待値が正になる賭けの回数：" + std::to_string(planning::kMostBets) +
              "回を調べても見つかりません";
      break;
  }
  return text;
}

// "p％（95％区間 a％～b％、試行N回、シードS", left open for what follows.
std::string SimulatedChance(const planning::Estimate& e, std::uint64_t paths, std::uint64_t seed) {
  return Percent(Scaled(e.value)) + "（95％区間 " + Percent(Scaled(e.lower)) + "～" + Percent(Scaled(e.upper)) +
         "、試行" + std::to_string(paths) + "回、シード" + std::to_string(seed);
}

// What an exact program that ran out of work says of the bets it computed.
std::string WorkRanOut(std::uint64_t bets) {
  return "（計算量の上限で" + std::to_string(bets) + "回までを計算し、その先に残る分は上限に含む）";
}

std::string WithinSentence(const WithinAnswer& a) {
  const planning::SimulationResult& r = a.simulation;
  std::string text = a.horizon ? std::to_string(*a.horizon) + "回以内の" : "";
  text += "破産確率：" + SimulatedChance(r.ruin, r.paths, a.seed);
  if (r.cut > 0 || !a.horizon) text += "、予算で打ち切った試行" + std::to_string(r.cut) + "回";
  return text + "）";
}

std::string WithinExactSentence(const WithinExactAnswer& a) {
  std::string text = std::to_string(a.horizon) + "回以内：" + BuildRuinText(a.exact.lower, a.exact.upper);
  if (a.exact.bets < a.horizon) text += WorkRanOut(a.exact.bets);
  return text;
}

std::string CurveSentence(const CurveAnswer& a) {
  std::string text = std::to_string(a.result.bets) + "回以内：" + BuildRuinText(a.result.lower, a.result.upper);
  // No mass beyond the bound on rounding: there is no median to speak of.
  if (!(a.result.lower > 0)) return text + "、この間の破産は計算の誤差の範囲で、中央値は求まりません";
  text += "、その間に破産する場合の回数の中央値：";
  text += std::to_string(a.median.earliest);
  if (a.median.latest != a.median.earliest) text += "～" + std::to_string(a.median.latest);
  text += "回";
  if (a.result.bets < a.horizon) {
    text += "（計算量の上限で" + std::to_string(a.result.bets) + "回までを計算）";
  }
  return text;
}

// "a％＜確率≦b％", in the fixed format of the result sentence.
std::string ChanceBracket(Extended lower, Extended upper) {
  return Percent(lower) + "＜確率≦" + Percent(upper);
}

std::string Shown(ShownDecimal shown) { return ShownText(shown, DecimalSeparator()); }

std::string GoalSentence(const GoalAnswer& a) {
  const planning::GoalResult& r = a.result;
  std::string text = a.horizon ? std::to_string(*a.horizon) + "回以内に" : "";
  text += "目標" + Shown(a.goal_typed) + "万円に先に届く：" +
          ChanceBracket(r.goal_lower, r.goal_upper) + "、先に破産する：" + ChanceBracket(r.ruin_lower, r.ruin_upper);
  text += a.horizon ? "、決着か期限までの回数の期待値：" : "、決着までの回数の期待値：";
  if (std::isinf(r.bets_upper)) {
    text += "求まりません";
  } else {
    // One value where the whole bracket rounds to it at the digit shown,
    // else the bracket rounded outward.
    char range[96];
    const Extended near_lower = std::round(r.bets_lower * 10), near_upper = std::round(r.bets_upper * 10);
    if (near_lower == near_upper) {
      std::snprintf(range, sizeof range, "%.1Lf回", near_lower / 10);
    } else {
      std::snprintf(range, sizeof range, "%.1Lf～%.1Lf回", std::floor(r.bets_lower * 10) / 10,
                    std::ceil(r.bets_upper * 10) / 10);
    }
    std::string shown = range;
    for (char& c : shown) {
      if (c == '.') c = DecimalSeparator();
    }
    text += shown;
  }
  if (!r.finished) text += "（計算量の上限で" + std::to_string(r.bets) + "回までを計算し、残りは両方の上限に含む）";
  return text;
}

std::string_view DrawdownUnit(bool of_peak) { return of_peak ? "％" : "万円"; }

// A drawdown, rounded toward `direction`, in its unit; 0 as it is.
std::string DrawdownText(Extended value, int direction, bool of_peak) {
  // Appended piece by piece: GCC 12 at -O3 warns falsely of "lit" + string.
  std::string text = value > 0 ? Shown(direction < 0 ? RoundDown(value) : RoundUp(value)) : "0";
  text += DrawdownUnit(of_peak);
  return text;
}

// Said where a quantile's search was left open for want of work, as
// WorkRanOut says it of a chance.
constexpr std::string_view kQuantileWorkRanOut = "（最大の下落の分位点は計算量の上限で打ち切り、その範囲を示す）";

std::string Near(Extended value);

// A quantile found exactly is one value, a decimal of the lattice held
// within an ulp, so it is shown as that decimal (6.6, not 6.59999);
// otherwise the range it lies in, rounded outward.
std::string QuantileText(const planning::QuantileBracket& q, bool of_peak) {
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

std::string DrawdownSentence(const DrawdownAnswer& a) {
  const planning::DrawdownResult& r = a.result;
  std::string text = DrawdownQuestion(a.horizon, a.drawdown_typed, a.of_peak) + "：" + ChanceBracket(r.lower, r.upper);
  text += "、最大の下落の中央値：" + QuantileText(a.largest.median, a.of_peak) + "、95パーセンタイル：" +
          QuantileText(a.largest.p95, a.of_peak);
  text += "（厳密計算）";
  if (r.bets < a.horizon) text += WorkRanOut(r.bets);
  if (a.largest.work_ran_out) text += kQuantileWorkRanOut;
  return text;
}

std::string DrawdownSimulatedSentence(const DrawdownSimulatedAnswer& a) {
  const planning::DrawdownSimulation& s = a.simulation;
  const auto value = [&](double v, int direction) { return DrawdownText(v, direction, a.of_peak); };
  return DrawdownQuestion(a.horizon, a.drawdown_typed, a.of_peak) + "：" + SimulatedChance(s.chance, s.paths, a.seed) +
         "によるシミュレーション）、最大の下落の中央値：" + value(s.median, -1) + "（" +
         value(s.median_lower, -1) + "～" + value(s.median_upper, +1) + "）、95パーセンタイル：" +
         value(s.p95, -1) + "（" + value(s.p95_lower, -1) + "～" + value(s.p95_upper, +1) + "）";
}

// A positive figure read from a decimal, shown in six digits: it lies an
// ulp or two from the decimal, on either side, so it is lifted by 2^-56
// before rounding down.
std::string Near(Extended value) { return Shown(RoundDown(value * (1 + 0x1p-56L))); }

// "取引m件（数でないk行を読み飛ばし）", which every answer of a history
// begins with; a skipped line that holds digits may be a trade lost, and
// is said with the first of them.
std::string TradesRead(std::uint64_t trades, const history::SkippedLines& skipped) {
  std::string text = "取引";
  text += std::to_string(trades);
  text += "件";
  if (skipped.count > 0) {
    text += "（数でない";
    text += std::to_string(skipped.count);
    text += "行を読み飛ばし";
    if (skipped.with_digits > 0) {
      text += "、うち数字を含む";
      text += std::to_string(skipped.with_digits);
      text += "行、最初は";
      text += std::to_string(skipped.first_with_digits);
      text += "行目";
    }
    text += "）";
  }
  return text;
}

// The plain answer of a history without an exponent, after its trades;
// nothing for one with an exponent. `no_edge` says why ruin is certain.
std::optional<std::string> PlainHistory(history::ExponentKind kind, std::string_view no_edge) {
  switch (kind) {
    case history::ExponentKind::Empty: return "：取引がないため、破産確率は求まりません";
    case history::ExponentKind::NoEdge: return "：" + std::string(no_edge) + "ため、破産確率は100％です";
    case history::ExponentKind::NoLoss: return "：損失のある取引がないため、破産確率は0％です";
    case history::ExponentKind::Found: break;
  }
  return std::nullopt;
}

std::string HistorySentence(const HistoryAnswer& a) {
  std::string text = TradesRead(a.trades, a.skipped);
  if (const auto plain = PlainHistory(a.exponent.kind, "平均損益が正でない")) return text + *plain;
  // With an exponent both are positive.
  text += "、平均";
  text += Near(a.mean);
  text += "万円、最大の損失";
  text += Near(a.largest_loss);
  text += "万円、資金";
  text += Near(a.capital);
  text += "万円：";
  text += Bracket(a.bounds);
  return text;
}

std::string StakeSentence(const StakeAnswer& a) {
  std::string text = TradesRead(a.trades, a.skipped);
  if (const auto plain = PlainHistory(a.exponent.kind, "この賭け率では成長率が正でない")) return text + *plain;
  text += "、賭け率";
  text += Near(a.bet_rate);
  text += "％、資産";
  text += Near(a.capital);
  text += "万円、破産基準";
  text += Near(a.threshold);
  text += "万円：";
  text += Bracket(a.bounds);
  return text;
}

// An exponent θ rounded toward `direction`; infinity where no resample lost.
std::string ExponentText(Extended theta, int direction) {
  if (theta == 0) return "0";
  if (std::isinf(theta)) return "∞";
  return Shown(direction < 0 ? RoundDown(theta) : RoundUp(theta));
}

std::string HistoryDoubtSentence(const HistoryDoubtAnswer& a) {
  std::string text = HistorySentence(a.history);
  if (a.history.exponent.kind != history::ExponentKind::Found) return text;
  // Appended piece by piece: GCC 12 at -O3 warns falsely of "lit" + string.
  text += "、θの";
  text += FormatRuinPercent(a.confidence);
  text += "％区間（再標本化";
  text += std::to_string(a.resamples);
  text += "回、シード";
  text += std::to_string(a.seed);
  text += "）：";
  text += ExponentText(a.interval.lower, -1);
  text += "～";
  text += ExponentText(a.interval.upper, +1);
  if (a.interval.without_edge > 0) {
    text += "（期待値が正でない再標本";
    text += std::to_string(a.interval.without_edge);
    text += "回を含む）";
  }
  text += "、";
  text += Bracket(a.across);
  text += "、目標";
  text += Percent(a.target);
  switch (a.trades_needed.kind) {
    case history::TradesKind::Trades:
      text += "を区間の下端でも満たす取引の数：";
      text += std::to_string(a.trades_needed.trades);
      text += "件以上";
      break;
    case history::TradesKind::Never: text += "にはこの記録のθでは取引を増やしても届きません"; break;
    case history::TradesKind::Beyond:
      text += "を区間の下端でも満たす取引の数：";
      text += std::to_string(history::kMostTrustedTrades);
      text += "件を超えます";
      break;
  }
  return text;
}

// A figure of the sample, in six digits and the region's separator; it
// may be below 0 where a ruined path overshot.
std::string SampleFigure(double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value == 0 ? 0.0 : value,
                                 std::chars_format::general, 6).ptr;
  std::string text(digits, end);
  for (char& c : text) {
    if (c == '.') c = DecimalSeparator();
  }
  return text;
}

// "中央値：a万円（l～u）、5パーセンタイル：…、95パーセンタイル：…" of the
// fan's levels 50, 5 and 95.
std::string Percentiles(std::string_view what, const std::array<history::SampleQuantile, 5>& q) {
  std::string text;
  const auto one = [&](std::string_view name, const history::SampleQuantile& at) {
    text += name;
    text += "：";
    text += SampleFigure(at.value);
    text += "万円（";
    text += SampleFigure(at.lower);
    text += "～";
    text += SampleFigure(at.upper);
    text += "）";
  };
  text += what;
  one("の中央値", q[2]);
  one("、5パーセンタイル", q[0]);
  one("、95パーセンタイル", q[4]);
  return text;
}

// A quantile of whole 円: each end within an ulp of its decimal, shown as
// it, or rounded outward where it has more than six digits.
std::string WholeYenQuantileText(const planning::QuantileBracket& q) {
  const auto up = [](Extended v) { return v > 0 ? Shown(RoundUp(v * (1 - 0x1p-56L))) : std::string("0"); };
  const auto down = [](Extended v) { return v > 0 ? Near(v) : std::string("0"); };
  std::string text = down(q.lower);
  if (up(q.upper) != text) {
    text += "～";
    text += up(q.upper);
  }
  text += "万円";
  return text;
}

// "取引m件（…）、資金C万円から", which every question of a history over
// time begins with.
std::string TradesFromCapital(const HistoryAnswer& h) {
  std::string text = TradesRead(h.trades, h.skipped);
  text += "、資金";
  text += Near(h.capital);
  text += "万円から";
  return text;
}

std::string ResampledText(const ResampledChance& r) {
  std::string text = SimulatedChance(r.chance, r.paths, r.seed);
  text += "の再標本化によるシミュレーション）";
  return text;
}

std::string HistoryWithinSentence(const HistoryWithinAnswer& a) {
  std::string text = TradesFromCapital(a.history);
  text += std::to_string(a.horizon);
  if (a.exact) {
    text += "回以内：";
    text += BuildRuinText(a.exact->lower, a.exact->upper);
    if (a.exact->bets < a.horizon) text += WorkRanOut(a.exact->bets);
    text += "（";
    text += std::to_string(a.lattice_yen);
    text += "円刻みで厳密計算）";
    return text;
  }
  text += "回以内の破産確率：";
  text += ResampledText(*a.simulated);
  if (a.lattice_too_fine) {
    text += "（円の格子の計算量が上限を超えるため）";
  } else if (a.lattice_yen == 0) {
    text += "（結果と資金が円単位でないため）";
  }
  return text;
}

std::string HistoryDrawdownSentence(const HistoryDrawdownAnswer& a) {
  std::string text = TradesFromCapital(a.history);
  text += std::to_string(a.horizon);
  text += "回以内にピークから";
  text += Shown(a.drawdown_typed);
  if (a.exact) {
    const history::HistoryLargestDrawdown& q = a.exact->largest;
    text += "万円以上下落する：";
    text += ChanceBracket(a.exact->chance.lower, a.exact->chance.upper);
    if (a.exact->chance.bets < a.horizon) text += WorkRanOut(a.exact->chance.bets);
    text += "、最大の下落の中央値：";
    text += WholeYenQuantileText(q.median);
    text += "、5パーセンタイル：";
    text += WholeYenQuantileText(q.p5);
    text += "、95パーセンタイル：";
    text += WholeYenQuantileText(q.p95);
    text += "（";
    text += std::to_string(a.lattice_yen);
    text += "円刻みで厳密計算）";
    if (q.work_ran_out) text += kQuantileWorkRanOut;
    return text;
  }
  text += "万円以上下落する確率：";
  text += ResampledText(a.simulated->reached);
  text += "、";
  text += Percentiles("最大の下落", a.simulated->largest);
  if (a.lattice_too_fine) {
    text += "（円の格子の計算量が上限を超えるため）";
  } else if (a.lattice_yen == 0) {
    text += "（結果、資金と下落が円単位でないため）";
  }
  return text;
}

std::string FanSentence(const FanAnswer& a) {
  std::string text = TradesFromCapital(a.history);
  const std::string bets = std::to_string(a.horizon) + "回";
  text += bets;
  text += "の賭け：";
  text += bets;
  text += "以内の破産確率：";
  text += ResampledText({a.paths.ruin, a.paths.paths, a.seed});
  text += "、";
  // The ruined paths stand at 0 among the capitals: say how many.
  const history::FanPoint& last = a.paths.fan.back();
  std::string capital = "後の資金（破産した試行";
  capital += Percent(a.ruined_percent);
  capital += "は0万円）";
  text += bets;
  text += Percentiles(capital, last.capital);
  text += "、";
  text += Percentiles("最大の下落", a.paths.largest_drawdown);
  return text;
}

JsonObject Question(std::string_view question) {
  JsonObject json;
  json.String("kind", "answer").String("question", question);
  return json;
}

std::string TargetJson(const TargetAnswer& a) {
  JsonObject json = Question(a.capital ? "capital" : "bet-rate");
  json.Number("target", a.target)
      .Raw(a.capital ? "capital" : "bet_rate", ShownText(a.shown, '.'))
      .Number(a.capital ? "exact" : "limit", a.exact);
  BracketFields(json, a.at_shown);
  return json.Number("true_lower", a.true_at_shown.Lower)
      .Number("true_upper", a.true_at_shown.Upper)
      .String("sentence", TargetSentence(a))
      .Text();
}

std::string KellyJson(const KellyAnswer& a) {
  return Question("kelly")
      .Number("bet_rate", a.bet_rate)
      .Object("at_rate", OutcomeJson(a.at_rate))
      .Object("at_half_rate", OutcomeJson(a.at_half_rate))
      .String("sentence", KellySentence(a))
      .Text();
}

std::string DoubtJson(const DoubtAnswer& a) {
  const planning::DoubtAnswer& d = a.doubt;
  JsonObject json = Question("doubt");
  json.Number("wins", a.wins)
      .Number("bets", a.bets)
      .Number("confidence", a.confidence)
      .Number("win_rate_lower", d.interval_percent.lower)
      .Number("win_rate_upper", d.interval_percent.upper);
  BracketFields(json, {d.ruin_lower, d.ruin_upper}).Bool("lower_end_has_edge", d.lower_end_has_edge);
  if (d.bets_to_trust.kind == planning::TrustKind::Bets) {
    json.Whole("bets_to_trust", d.bets_to_trust.bets);
  } else {
    json.Null("bets_to_trust");
  }
  json.Bool("bets_to_trust_beyond_search", d.bets_to_trust.kind == planning::TrustKind::BeyondCap);
  return json.String("sentence", DoubtSentence(a)).Text();
}

// A simulated proportion and its 95 ％ interval, in ％.
JsonObject& EstimateFields(JsonObject& json, const planning::Estimate& e) {
  return json.Number("estimate", Scaled(e.value))
      .Number("interval_lower", Scaled(e.lower))
      .Number("interval_upper", Scaled(e.upper));
}

std::string WithinJson(const WithinAnswer& a) {
  const planning::SimulationResult& r = a.simulation;
  JsonObject json = Question("within");
  json.String("method", "monte-carlo");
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
  return json.Number("ever_lower", a.ever.Lower)
      .Number("ever_upper", a.ever.Upper)
      .String("sentence", WithinSentence(a))
      .Text();
}

// What the exact computation of ruin within a horizon reports, within and
// curve alike: the bracket, the bets and work it took, the page's bracket of
// ruin ever and the proven one.
JsonObject ExactJson(std::string_view question, std::uint64_t horizon, const planning::ExactResult& r) {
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
  return json.Number("ever_lower", ever.Lower)
      .Number("ever_upper", ever.Upper)
      .Number("true_ever_lower", true_ever.Lower)
      .Number("true_ever_upper", true_ever.Upper);
}

std::string WithinExactJson(const WithinExactAnswer& a) {
  JsonObject json = ExactJson("within", a.horizon, a.exact);
  return EverFields(json, a.ever, a.true_ever).String("sentence", WithinExactSentence(a)).Text();
}

std::string CurveJson(const CurveAnswer& a) {
  JsonObject json = ExactJson("curve", a.horizon, a.result);
  json.Whole("median_earliest", a.median.earliest).Whole("median_latest", a.median.latest);
  return EverFields(json, a.ever, a.true_ever).String("sentence", CurveSentence(a)).Text();
}

std::string GoalJson(const GoalAnswer& a) {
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
  json.Number("bets_lower", r.bets_lower).Number("bets_upper", r.bets_upper);
  return json.Whole("bets", r.bets)
      .Whole("work", r.work)
      .Bool("finished", r.finished)
      .String("sentence", GoalSentence(a))
      .Text();
}

JsonObject DrawdownJsonHead(std::string_view method, bool of_peak, Extended drawdown, std::uint64_t horizon) {
  JsonObject json = Question("drawdown");
  json.String("method", method)
      .Number("drawdown", drawdown)
      .String("unit", DrawdownUnit(of_peak))
      .Whole("horizon", horizon);
  return json;
}

std::string DrawdownJson(const DrawdownAnswer& a) {
  const planning::DrawdownResult& r = a.result;
  JsonObject json = DrawdownJsonHead("exact", a.of_peak, a.drawdown, a.horizon);
  json.Bool("lattice", a.lattice)
      .Number("lower", r.lower)
      .Number("upper", r.upper)
      .String("text", ChanceBracket(r.lower, r.upper));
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
      .String("sentence", DrawdownSentence(a))
      .Text();
}

std::string DrawdownSimulatedJson(const DrawdownSimulatedAnswer& a) {
  const planning::DrawdownSimulation& s = a.simulation;
  JsonObject json = DrawdownJsonHead("monte-carlo", a.of_peak, a.drawdown, a.horizon);
  json.Whole("paths", s.paths)
      .Whole("seed", a.seed)
      .Whole("reached", s.reached)
      .Whole("ruined_first", s.ruined_first)
      .Whole("steps", s.steps);
  EstimateFields(json, s.chance);
  return json.Number("median", s.median)
      .Number("median_lower", s.median_lower)
      .Number("median_upper", s.median_upper)
      .Number("p95", s.p95)
      .Number("p95_lower", s.p95_lower)
      .Number("p95_upper", s.p95_upper)
      .String("sentence", DrawdownSimulatedSentence(a))
      .Text();
}

std::string_view ExponentKindName(history::ExponentKind kind) {
  switch (kind) {
    case history::ExponentKind::Empty: return "empty";
    case history::ExponentKind::NoEdge: return "no-edge";
    case history::ExponentKind::NoLoss: return "no-loss";
    case history::ExponentKind::Found: break;
  }
  return "found";
}

std::string HistoryJson(const HistoryAnswer& a) {
  JsonObject json = Question("history");
  json.String("method", "exact")
      .Whole("trades", a.trades)
      .Whole("skipped", a.skipped.count)
      .Whole("skipped_with_digits", a.skipped.with_digits)
      .Whole("first_skipped_with_digits_line", a.skipped.first_with_digits)
      .String("exponent", ExponentKindName(a.exponent.kind))
      .Number("capital", a.capital);
  if (a.trades > 0) json.Number("mean", a.mean).Number("largest_loss", a.largest_loss);
  if (a.exponent.kind == history::ExponentKind::Found) {
    json.Number("theta_lower", a.exponent.lower).Number("theta_upper", a.exponent.upper);
  }
  if (a.exponent.kind != history::ExponentKind::Empty) BracketFields(json, a.bounds);
  return json.String("sentence", HistorySentence(a)).Text();
}

std::string_view TradesKindName(history::TradesKind kind) {
  switch (kind) {
    case history::TradesKind::Never: return "never";
    case history::TradesKind::Beyond: return "beyond-search";
    case history::TradesKind::Trades: break;
  }
  return "trades";
}

std::string HistoryDoubtJson(const HistoryDoubtAnswer& a) {
  const HistoryAnswer& h = a.history;
  JsonObject json = Question("doubt");
  json.String("model", "history")
      .String("method", "resampling")
      .Whole("trades", h.trades)
      .Whole("skipped", h.skipped.count)
      .Whole("skipped_with_digits", h.skipped.with_digits)
      .Whole("first_skipped_with_digits_line", h.skipped.first_with_digits)
      .String("exponent", ExponentKindName(h.exponent.kind))
      .Number("capital", h.capital)
      .Number("target", a.target)
      .Number("confidence", a.confidence)
      .Whole("resamples", a.resamples)
      .Whole("seed", a.seed);
  if (h.exponent.kind == history::ExponentKind::Found) {
    json.Number("theta_lower", h.exponent.lower)
        .Number("theta_upper", h.exponent.upper)
        .Number("own_lower", h.bounds.Lower)
        .Number("own_upper", h.bounds.Upper)
        .Number("interval_theta_lower", a.interval.lower)
        .Number("interval_theta_upper", a.interval.upper)
        .Whole("resamples_without_edge", a.interval.without_edge)
        .Whole("resamples_without_loss", a.interval.without_loss);
    BracketFields(json, a.across).String("trades_needed_kind", TradesKindName(a.trades_needed.kind));
    if (a.trades_needed.kind == history::TradesKind::Trades) {
      json.Whole("trades_needed", a.trades_needed.trades);
    } else {
      json.Null("trades_needed");
    }
  } else if (h.exponent.kind != history::ExponentKind::Empty) {
    BracketFields(json, h.bounds);
  }
  return json.String("sentence", HistoryDoubtSentence(a)).Text();
}

JsonObject& QuantileFields(JsonObject& json, std::string_view prefix,
                           const std::array<history::SampleQuantile, 5>& q) {
  static constexpr std::array<std::string_view, 5> kNames{"p5", "p25", "p50", "p75", "p95"};
  for (std::size_t i = 0; i < q.size(); ++i) {
    const std::string name = std::string(prefix) + std::string(kNames[i]);
    json.Number(name, q[i].value).Number(name + "_lower", q[i].lower).Number(name + "_upper", q[i].upper);
  }
  return json;
}

std::string FanJson(const FanAnswer& a) {
  const HistoryAnswer& h = a.history;
  const history::HistoryPaths& p = a.paths;
  JsonObject json = Question("fan");
  json.String("model", "history")
      .String("method", "resampling")
      .Whole("trades", h.trades)
      .Whole("skipped", h.skipped.count)
      .Whole("skipped_with_digits", h.skipped.with_digits)
      .Whole("first_skipped_with_digits_line", h.skipped.first_with_digits)
      .Number("capital", h.capital)
      .Whole("horizon", a.horizon)
      .Whole("paths", p.paths)
      .Whole("seed", a.seed)
      .Whole("ruined", p.ruined)
      .Whole("steps", p.steps);
  EstimateFields(json, p.ruin);
  QuantileFields(json, "capital_", p.fan.back().capital);
  QuantileFields(json, "drawdown_", p.largest_drawdown);
  return json.String("sentence", FanSentence(a)).Text();
}

JsonObject HistoryOverTimeJson(std::string_view question, const HistoryAnswer& h, std::uint64_t horizon) {
  JsonObject json = Question(question);
  json.String("model", "history").Whole("trades", h.trades).Whole("skipped", h.skipped.count)
      .Whole("skipped_with_digits", h.skipped.with_digits)
      .Whole("first_skipped_with_digits_line", h.skipped.first_with_digits).Number("capital", h.capital);
  json.Whole("horizon", horizon).Number("ever_lower", h.bounds.Lower).Number("ever_upper", h.bounds.Upper);
  return json;
}

JsonObject& ResampledFields(JsonObject& json, const ResampledChance& r) {
  json.String("method", "resampling").Whole("paths", r.paths).Whole("seed", r.seed);
  return EstimateFields(json, r.chance);
}

std::string HistoryWithinJson(const HistoryWithinAnswer& a) {
  JsonObject json = HistoryOverTimeJson("within", a.history, a.horizon);
  if (a.lattice_yen != 0) json.Whole("lattice_yen", static_cast<std::uint64_t>(a.lattice_yen));
  if (a.exact) {
    const planning::ExactResult& r = *a.exact;
    json.String("method", "exact");
    BracketFields(json, {r.lower, r.upper})
        .Whole("bets", r.bets)
        .Whole("work", r.work)
        .Whole("widest", r.widest)
        .Number("dropped", r.dropped)
        .Number("set_aside", r.set_aside)
        .Number("rounding", r.rounding);
  } else {
    ResampledFields(json, *a.simulated);
  }
  return json.String("sentence", HistoryWithinSentence(a)).Text();
}

std::string HistoryDrawdownJson(const HistoryDrawdownAnswer& a) {
  JsonObject json = HistoryOverTimeJson("drawdown", a.history, a.horizon);
  json.Number("drawdown", a.drawdown);
  if (a.lattice_yen != 0) json.Whole("lattice_yen", static_cast<std::uint64_t>(a.lattice_yen));
  if (a.exact) {
    const planning::ExactResult& r = a.exact->chance;
    const history::HistoryLargestDrawdown& q = a.exact->largest;
    json.String("method", "exact")
        .Number("lower", r.lower)
        .Number("upper", r.upper)
        .String("text", ChanceBracket(r.lower, r.upper))
        .Whole("bets", r.bets)
        .Whole("work", r.work + q.work)
        .Bool("quantile_work_ran_out", q.work_ran_out)
        .Number("dropped", r.dropped)
        .Number("rounding", r.rounding)
        .Number("median_lower", q.median.lower)
        .Number("median_upper", q.median.upper)
        .Number("p5_lower", q.p5.lower)
        .Number("p5_upper", q.p5.upper)
        .Number("p95_lower", q.p95.lower)
        .Number("p95_upper", q.p95.upper);
  } else {
    ResampledFields(json, a.simulated->reached);
    QuantileFields(json, "drawdown_", a.simulated->largest);
  }
  return json.String("sentence", HistoryDrawdownSentence(a)).Text();
}

std::string StakeJson(const StakeAnswer& a) {
  JsonObject json = Question("stake");
  json.String("model", "history")
      .String("method", "exact")
      .Whole("trades", a.trades)
      .Whole("skipped", a.skipped.count)
      .Whole("skipped_with_digits", a.skipped.with_digits)
      .Whole("first_skipped_with_digits_line", a.skipped.first_with_digits)
      .String("exponent", ExponentKindName(a.exponent.kind))
      .Number("bet_rate", a.bet_rate)
      .Number("capital", a.capital)
      .Number("threshold", a.threshold);
  if (a.exponent.kind == history::ExponentKind::Found) {
    json.Number("theta_lower", a.exponent.lower).Number("theta_upper", a.exponent.upper);
  }
  if (a.exponent.kind != history::ExponentKind::Empty) BracketFields(json, a.bounds);
  return json.String("sentence", StakeSentence(a)).Text();
}

std::string MessageJson(std::string_view kind, std::string_view message) {
  return JsonObject().String("kind", kind).String("message", message).Text();
}

}  // namespace

std::string_view KindName(const Answer& answer) {
  return std::visit(Overloaded{
                        [](const BracketAnswer&) { return "bounds"; },
                        [](const RefusalAnswer&) { return "refusal"; },
                        [](const ErrorAnswer&) { return "error"; },
                        [](const UsageAnswer&) { return "usage"; },
                        [](const auto&) { return "answer"; },
                    },
                    answer);
}

std::string Sentence(const Answer& answer) {
  return std::visit(Overloaded{
                        [](const BracketAnswer& a) { return Bracket(a.bounds); },
                        [](const TargetAnswer& a) { return TargetSentence(a); },
                        [](const KellyAnswer& a) { return KellySentence(a); },
                        [](const DoubtAnswer& a) { return DoubtSentence(a); },
                        [](const WithinAnswer& a) { return WithinSentence(a); },
                        [](const WithinExactAnswer& a) { return WithinExactSentence(a); },
                        [](const CurveAnswer& a) { return CurveSentence(a); },
                        [](const GoalAnswer& a) { return GoalSentence(a); },
                        [](const DrawdownAnswer& a) { return DrawdownSentence(a); },
                        [](const DrawdownSimulatedAnswer& a) { return DrawdownSimulatedSentence(a); },
                        [](const HistoryAnswer& a) { return HistorySentence(a); },
                        [](const HistoryDoubtAnswer& a) { return HistoryDoubtSentence(a); },
                        [](const FanAnswer& a) { return FanSentence(a); },
                        [](const StakeAnswer& a) { return StakeSentence(a); },
                        [](const HistoryWithinAnswer& a) { return HistoryWithinSentence(a); },
                        [](const HistoryDrawdownAnswer& a) { return HistoryDrawdownSentence(a); },
                        [](const RefusalAnswer& a) { return a.message; },
                        [](const ErrorAnswer& a) { return a.message; },
                        [](const UsageAnswer& a) { return a.reason; },
                    },
                    answer);
}

std::string Json(const Answer& answer) {
  return std::visit(Overloaded{
                        [](const BracketAnswer& a) {
                          JsonObject json;
                          json.String("kind", "bounds");
                          return BracketFields(json, a.bounds).Text();
                        },
                        [](const TargetAnswer& a) { return TargetJson(a); },
                        [](const KellyAnswer& a) { return KellyJson(a); },
                        [](const DoubtAnswer& a) { return DoubtJson(a); },
                        [](const WithinAnswer& a) { return WithinJson(a); },
                        [](const WithinExactAnswer& a) { return WithinExactJson(a); },
                        [](const CurveAnswer& a) { return CurveJson(a); },
                        [](const GoalAnswer& a) { return GoalJson(a); },
                        [](const DrawdownAnswer& a) { return DrawdownJson(a); },
                        [](const DrawdownSimulatedAnswer& a) { return DrawdownSimulatedJson(a); },
                        [](const HistoryAnswer& a) { return HistoryJson(a); },
                        [](const HistoryDoubtAnswer& a) { return HistoryDoubtJson(a); },
                        [](const FanAnswer& a) { return FanJson(a); },
                        [](const StakeAnswer& a) { return StakeJson(a); },
                        [](const HistoryWithinAnswer& a) { return HistoryWithinJson(a); },
                        [](const HistoryDrawdownAnswer& a) { return HistoryDrawdownJson(a); },
                        [](const RefusalAnswer& a) { return MessageJson("refusal", a.message); },
                        [](const ErrorAnswer& a) { return MessageJson("error", a.message); },
                        [](const UsageAnswer& a) { return MessageJson("usage", a.reason); },
                    },
                    answer);
}

std::string BatchRow(const Answer& answer) {
  std::string row(KindName(answer));
  row += '\t';
  row += Sentence(answer);
  return row;
}

std::string BlankJson() { return JsonObject().String("kind", "blank").Text(); }

std::string CommentJson(std::string_view line) {
  return JsonObject().String("kind", "comment").String("text", line).Text();
}

std::string SweepTsv(const SweepRow& row) {
  const auto* bracket = std::get_if<BracketAnswer>(&row.answer);
  std::string line = row.value;
  line += '\t';
  line += KindName(row.answer);
  line += '\t';
  if (bracket) line += JsonNumber(bracket->bounds.Lower);
  line += '\t';
  if (bracket) line += JsonNumber(bracket->bounds.Upper);
  line += '\t';
  line += Sentence(row.answer);
  return line;
}

std::string CurveTsv(const planning::CurvePoint& point) {
  std::string line = std::to_string(point.bets);
  line += '\t';
  line += JsonNumber(point.lower);
  line += '\t';
  line += JsonNumber(point.upper);
  line += '\t';
  line += BuildRuinText(point.lower, point.upper);
  return line;
}

std::string CurveJson(const planning::CurvePoint& point) {
  JsonObject json;
  json.Whole("bets", point.bets);
  return BracketFields(json, {point.lower, point.upper}).Text();
}

std::string SweepJson(const SweepRow& row) {
  return "{\"value\":" + row.value + "," + Json(row.answer).substr(1);
}

}  // namespace tovek::render
