// SPDX-License-Identifier: MIT
#include "render/history_render.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "render/answer_json.h"
#include "render/number_text.h"
#include "render/shared_phrases.h"
#include "ruin/fixed_format.h"
#include "ruin/ruin_text.h"

namespace tovek::render {

using namespace questions;

namespace {

// "取引m件（数でないk行を読み飛ばし）", which every answer of a history
// begins with; a skipped line that holds digits may be a trade lost, and
// is said with the first of them. Total lines skipped are said apart,
// "合計行t行を読み飛ばし、最初はn行目", since they are no trade lost.
std::string TradesRead(std::uint64_t trades, const history::SkippedLines& skipped) {
  std::string text = "取引";
  text += std::to_string(trades);
  text += "件";
  const std::uint64_t not_numbers = skipped.count - skipped.totals;
  if (skipped.count > 0) text += "（";
  if (not_numbers > 0) {
    text += "数でない";
    text += std::to_string(not_numbers);
    text += "行を読み飛ばし";
    if (skipped.with_digits > 0) {
      text += "、うち数字を含む";
      text += std::to_string(skipped.with_digits);
      text += "行、最初は";
      text += std::to_string(skipped.first_with_digits);
      text += "行目";
    }
  }
  if (skipped.totals > 0) {
    // The separator is needed only when the part on lines that are not numbers was written before
    // it.
    if (not_numbers > 0) text += "；";
    text += "合計行";
    text += std::to_string(skipped.totals);
    text += "行を読み飛ばし、最初は";
    text += std::to_string(skipped.first_total);
    text += "行目";
  }
  // The same test as for the opening bracket, so the two stay paired.
  if (skipped.count > 0) text += "）";
  return text;
}

// The plain answer of a history without an exponent, after its trades;
// nothing for one with an exponent. `no_edge` says why ruin is certain.
std::optional<std::string> PlainHistory(history::ExponentKind kind, std::string_view no_edge) {
  // Each text begins with "：" because callers append it straight after the trades. Found leaves
  // the switch and gives nullopt, which tells the caller to go on with the figures.
  switch (kind) {
    case history::ExponentKind::Empty: return "：取引がないため、破産確率は求まりません";
    case history::ExponentKind::NoEdge: return "：" + std::string(no_edge) + "ため、破産確率は100％です";
    case history::ExponentKind::NoLoss: return "：損失のある取引がないため、破産確率は0％です";
    case history::ExponentKind::Found: break;
  }
  return std::nullopt;
}

// These names are values in the JSON, so renaming one changes the output for whoever reads it.
std::string_view ExponentKindName(history::ExponentKind kind) {
  switch (kind) {
    case history::ExponentKind::Empty: return "empty";
    case history::ExponentKind::NoEdge: return "no-edge";
    case history::ExponentKind::NoLoss: return "no-loss";
    case history::ExponentKind::Found: break;
  }
  return "found";
}

// Written as "trades_needed_kind", which tells a reader why "trades_needed" may be null.
std::string_view TradesKindName(history::TradesKind kind) {
  switch (kind) {
    case history::TradesKind::Never: return "never";
    case history::TradesKind::Beyond: return "beyond-search";
    case history::TradesKind::Trades: break;
  }
  return "trades";
}

// An exponent θ rounded toward `direction`; infinity where no resample lost.
std::string ExponentText(Extended theta, int direction) {
  if (theta == 0) return "0";
  if (std::isinf(theta)) return "∞";
  // The doubt sentence passes -1 for the lower end and +1 for the upper, so the interval shown
  // covers the one computed.
  return Shown(direction < 0 ? RoundDown(theta) : RoundUp(theta));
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
  // The array runs in the order of kNames in QuantileFields: p5, p25, p50, p75, p95. The sentence
  // puts the median at index 2 first, then the ends at 0 and 4, and leaves out p25 and p75, which
  // the JSON gives.
  one("の中央値", q[2]);
  one("、5パーセンタイル", q[0]);
  one("、95パーセンタイル", q[4]);
  return text;
}

JsonObject& QuantileFields(JsonObject& json, std::string_view prefix,
                           const std::array<history::SampleQuantile, 5>& q) {
  static constexpr std::array<std::string_view, 5> kNames{"p5", "p25", "p50", "p75", "p95"};
  // Each level gives three members: the prefix "capital_" makes "capital_p5", "capital_p5_lower"
  // and "capital_p5_upper" for the first.
  for (std::size_t i = 0; i < q.size(); ++i) {
    const std::string name = std::string(prefix) + std::string(kNames[i]);
    json.Number(name, q[i].value).Number(name + "_lower", q[i].lower).Number(name + "_upper", q[i].upper);
  }
  return json;
}

// A quantile of whole 円: each end within an ulp of its decimal, shown as
// it, or rounded outward where it has more than six digits.
std::string WholeYenQuantileText(const planning::QuantileBracket& q) {
  // Rounding up would carry a value a hair above its decimal to the next shown digit, so a 2^-56
  // part of it is taken off first: 12.5 held too high by less than that still reads 12.5. Zero and
  // below read "0".
  const auto up = [](Extended v) { return v > 0 ? Shown(RoundUp(v * (1 - 0x1p-56L))) : std::string("0"); };
  const auto down = [](Extended v) { return v > 0 ? Near(v) : std::string("0"); };
  std::string text = down(q.lower);
  // The ends are compared as they read, not as numbers, so two that differ only past the shown
  // digits give one figure: "30万円" and not "30～30万円".
  if (up(q.upper) != text) {
    text += "～";
    text += up(q.upper);
  }
  text += "万円";
  return text;
}

// The trades read and the lines skipped, which every answer of a history
// gives after its question, model and method.
// Total lines, counted in "skipped" too, are given only when there were
// any, so that the answer of every other history reads as before.
JsonObject& TradesFields(JsonObject& json, std::uint64_t trades, const history::SkippedLines& skipped) {
  json.Whole("trades", trades)
      .Whole("skipped", skipped.count)
      .Whole("skipped_with_digits", skipped.with_digits)
      .Whole("first_skipped_with_digits_line", skipped.first_with_digits);
  if (skipped.totals > 0) {
    json.Whole("skipped_totals", skipped.totals).Whole("first_skipped_total_line", skipped.first_total);
  }
  return json;
}

// The exponent θ where there is one, and the bracket wherever there are
// trades: of a history's own exponent or a stake's.
JsonObject& ExponentFields(JsonObject& json, const history::RuinExponent& exponent, const RuinBounds& bounds) {
  if (exponent.kind == history::ExponentKind::Found) {
    json.Number("theta_lower", exponent.lower).Number("theta_upper", exponent.upper);
  }
  if (exponent.kind != history::ExponentKind::Empty) BracketFields(json, bounds);
  return json;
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
  // SimulatedChance leaves its bracket open, and the words added here close it.
  std::string text = SimulatedChance(r.chance, r.paths, r.seed);
  text += "の再標本化によるシミュレーション）";
  return text;
}

JsonObject HistoryOverTimeJson(std::string_view question, const HistoryAnswer& h, std::uint64_t horizon) {
  JsonObject json = Question(question);
  TradesFields(json.String("model", "history"), h.trades, h.skipped).Number("capital", h.capital);
  // The bracket of ruin at any time goes under names of its own, because the callers add "lower"
  // and "upper" for the horizon's exact answer to the same object.
  json.Whole("horizon", horizon).Number("ever_lower", h.bounds.Lower).Number("ever_upper", h.bounds.Upper);
  return json;
}

JsonObject& ResampledFields(JsonObject& json, const ResampledChance& r) {
  // The callers write either these members or those of "exact", so "method" tells a reader which
  // set to expect.
  json.String("method", "resampling").Whole("paths", r.paths).Whole("seed", r.seed);
  return EstimateFields(json, r.chance);
}

}  // namespace

JsonObject& HistoryCountsFields(JsonObject& json, const HistoryCounts& counts) {
  // Gives code outside this unnamed namespace the same members, so that the counts read alike in
  // every object that uses them.
  return TradesFields(json, counts.trades, counts.skipped);
}

std::string AnswerSentence(const HistoryAnswer& a) {
  std::string text = TradesRead(a.trades, a.skipped);
  // Without an exponent the sentence ends here. The reason passed in is used only for NoEdge; the
  // other plain kinds have fixed words.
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

std::string AnswerJson(const HistoryAnswer& a) {
  JsonObject json = Question("history");
  TradesFields(json.String("method", "exact"), a.trades, a.skipped)
      .String("exponent", ExponentKindName(a.exponent.kind))
      .Number("capital", a.capital);
  // Without trades there is no mean or loss to give, so both members are left out rather than
  // written as 0.
  if (a.trades > 0) json.Number("mean", a.mean).Number("largest_loss", a.largest_loss);
  // The sentence goes in last, made by the same function that serves the plain text, so the two
  // outputs cannot drift apart.
  return ExponentFields(json, a.exponent, a.bounds).String("sentence", AnswerSentence(a)).Text();
}

std::string AnswerSentence(const StakeAnswer& a) {
  std::string text = TradesRead(a.trades, a.skipped);
  // The same plain kinds as for the history itself, but here a missing edge means that growth at
  // this bet rate is not positive, and the sentence says so.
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

std::string AnswerJson(const StakeAnswer& a) {
  JsonObject json = Question("stake");
  // The bet rate, capital and threshold are given whatever the kind, while the exponent and the
  // bracket depend on it.
  TradesFields(json.String("model", "history").String("method", "exact"), a.trades, a.skipped)
      .String("exponent", ExponentKindName(a.exponent.kind))
      .Number("bet_rate", a.bet_rate)
      .Number("capital", a.capital)
      .Number("threshold", a.threshold);
  return ExponentFields(json, a.exponent, a.bounds).String("sentence", AnswerSentence(a)).Text();
}

std::string AnswerSentence(const HistoryDoubtAnswer& a) {
  std::string text = AnswerSentence(a.history);
  // Without an exponent there is no interval to tell of, and the history's own sentence is the
  // whole answer.
  if (a.history.exponent.kind != history::ExponentKind::Found) return text;
  // The ends are rounded apart, the lower down and the upper up. An end of 0 or infinity is
  // written as it is.
  text += "、θの" + FormatRuinPercent(a.confidence) + "％区間（再標本化" + std::to_string(a.resamples) + "回、シード" +
          std::to_string(a.seed) + "）：" + ExponentText(a.interval.lower, -1) + "～" + ExponentText(a.interval.upper, +1);
  if (a.interval.without_edge > 0) text += "（期待値が正でない再標本" + std::to_string(a.interval.without_edge) + "回を含む）";
  text += "、";
  text += Bracket(a.across);
  text += "、目標";
  // Leaves the clause open after the target; each case below ends it with its own particle and
  // verb, so a new kind must do so too.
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
      // No number was found within the search, so the limit itself is shown as the figure that is
      // exceeded.
      text += std::to_string(history::kMostTrustedTrades);
      text += "件を超えます";
      break;
  }
  return text;
}

std::string AnswerJson(const HistoryDoubtAnswer& a) {
  const HistoryAnswer& h = a.history;
  JsonObject json = Question("doubt");
  TradesFields(json.String("model", "history").String("method", "resampling"), h.trades, h.skipped)
      .String("exponent", ExponentKindName(h.exponent.kind))
      .Number("capital", h.capital)
      .Number("target", a.target)
      .Number("confidence", a.confidence)
      .Whole("resamples", a.resamples)
      .Whole("seed", a.seed);
  // With an exponent the history's own bracket goes under "own_lower" and "own_upper", because the
  // plain "lower", "upper" and "text" are taken by the bracket across the interval.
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
      // Written as null and not left out, so that the member is there whenever the history has an
      // exponent.
      json.Null("trades_needed");
    }
  } else if (h.exponent.kind != history::ExponentKind::Empty) {
    // A history with no edge or no loss has no bracket across an interval, so here the plain names
    // hold its own. An empty history gets none.
    BracketFields(json, h.bounds);
  }
  return json.String("sentence", AnswerSentence(a)).Text();
}

std::string AnswerSentence(const FanAnswer& a) {
  std::string text = TradesFromCapital(a.history);
  const std::string bets = std::to_string(a.horizon) + "回";
  text += bets;
  text += "の賭け：";
  text += bets;
  text += "以内の破産確率：";
  // The fan's parts are put together as a ResampledChance so that this clause reads like that of
  // the other resampled answers.
  text += ResampledText({a.paths.ruin, a.paths.paths, a.seed});
  text += "、";
  // The ruined paths stand at 0 among the capitals: say how many.
  const history::FanPoint& last = a.paths.fan.back();
  // The label carries the share of ruined paths, since they pull the low percentiles toward 0:
  // with more than 5％ of paths ruined, the 5th percentile can itself be 0.
  std::string capital = "後の資金（破産した試行";
  capital += Percent(a.ruined_percent);
  capital += "は0万円）";
  text += bets;
  text += Percentiles(capital, last.capital);
  text += "、";
  text += Percentiles("最大の下落", a.paths.largest_drawdown);
  return text;
}

std::string AnswerJson(const FanAnswer& a) {
  const HistoryAnswer& h = a.history;
  const history::HistoryPaths& p = a.paths;
  JsonObject json = Question("fan");
  TradesFields(json.String("model", "history").String("method", "resampling"), h.trades, h.skipped)
      .Number("capital", h.capital)
      .Whole("horizon", a.horizon)
      .Whole("paths", p.paths)
      .Whole("seed", a.seed)
      .Whole("ruined", p.ruined)
      .Whole("steps", p.steps);
  EstimateFields(json, p.ruin);
  // Only the last point of the fan is given, so the fan must hold at least one; FanTable writes
  // all of them.
  QuantileFields(json, "capital_", p.fan.back().capital);
  QuantileFields(json, "drawdown_", p.largest_drawdown);
  return json.String("sentence", AnswerSentence(a)).Text();
}

std::string AnswerSentence(const HistoryWithinAnswer& a) {
  std::string text = TradesFromCapital(a.history);
  text += std::to_string(a.horizon);
  // An answer holds either an exact result or a simulated one. The simulated one is read without a
  // test once exact is empty, so one of the two must be set.
  if (a.exact) {
    text += "回以内：";
    text += BuildRuinText(a.exact->lower, a.exact->upper);
    // Fewer bets than the horizon means that the work ran out early, and the sentence then says
    // how far the calculation came.
    if (a.exact->bets < a.horizon) text += WorkRanOut(a.exact->bets);
    text += "（";
    text += std::to_string(a.lattice_yen);
    text += "円刻みで厳密計算）";
    return text;
  }
  text += "回以内の破産確率：";
  text += ResampledText(*a.simulated);
  // Says why the answer was resampled. Too fine a lattice is tested before a missing one, which
  // lattice_yen marks with 0; where neither holds, no reason is added.
  if (a.lattice_too_fine) {
    text += "（円の格子の計算量が上限を超えるため）";
  } else if (a.lattice_yen == 0) {
    text += "（結果と資金が円単位でないため）";
  }
  return text;
}

std::string AnswerJson(const HistoryWithinAnswer& a) {
  JsonObject json = HistoryOverTimeJson("within", a.history, a.horizon);
  // A lattice of 0 means there is none, and the member is left out. It may stand beside a
  // resampled answer too, when the lattice was there but not used.
  if (a.lattice_yen != 0) json.Whole("lattice_yen", static_cast<std::uint64_t>(a.lattice_yen));
  if (a.exact) {
    const planning::ExactResult& r = *a.exact;
    json.String("method", "exact");
    // These bounds are for ruin within the horizon; those for ruin at any time are already in the
    // object as "ever_lower" and "ever_upper".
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
  return json.String("sentence", AnswerSentence(a)).Text();
}

std::string AnswerSentence(const HistoryDrawdownAnswer& a) {
  std::string text = TradesFromCapital(a.history);
  text += std::to_string(a.horizon);
  text += "回以内にピークから";
  text += Shown(a.drawdown_typed);
  if (a.exact) {
    const history::HistoryLargestDrawdown& q = a.exact->largest;
    text += "万円以上下落する：";
    text += ChanceBracket(a.exact->chance.lower, a.exact->chance.upper);
    // This is about the chance alone. The quantiles have a flag of their own, tested at the end,
    // so either note can appear without the other.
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
  // As for ruin within a horizon, except that the drawdown too must be in whole yen, which the
  // second reason names.
  if (a.lattice_too_fine) {
    text += "（円の格子の計算量が上限を超えるため）";
  } else if (a.lattice_yen == 0) {
    text += "（結果、資金と下落が円単位でないため）";
  }
  return text;
}

std::string AnswerJson(const HistoryDrawdownAnswer& a) {
  JsonObject json = HistoryOverTimeJson("drawdown", a.history, a.horizon);
  json.Number("drawdown", a.drawdown);
  if (a.lattice_yen != 0) json.Whole("lattice_yen", static_cast<std::uint64_t>(a.lattice_yen));
  if (a.exact) {
    const planning::ExactResult& r = a.exact->chance;
    const history::HistoryLargestDrawdown& q = a.exact->largest;
    // "work" adds up the chance and the quantiles, while "bets" and "rounding" belong to the
    // chance alone. A reader sees the chance cut short by "bets" below "horizon", and the
    // quantiles by "quantile_work_ran_out".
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
    // Here all five levels are given with their intervals, where the exact branch has just the
    // median, p5 and p95 as brackets, under names without the prefix.
    QuantileFields(json, "drawdown_", a.simulated->largest);
  }
  return json.String("sentence", AnswerSentence(a)).Text();
}

}  // namespace tovek::render
