// SPDX-License-Identifier: MIT
#include "render/planning_render.h"

#include "render/answer_json.h"
#include "render/history_render.h"
#include "render/number_text.h"
#include "render/planning_words.h"
#include "ruin/fixed_format.h"
#include "ruin/ruin_text.h"

namespace tovek::render {

using namespace questions;

namespace {

// Builds each planning answer as a Japanese sentence and as a JSON object that ends with that same
// sentence, so a change of wording reaches both. The sentence rounds its figures for reading,
// while the object carries the numbers with all their digits. The two helpers at the top let the
// outcome at a bet rate be either a bracket or a refusal in both forms.
std::string OutcomeText(const RuinOutcome& outcome) {
  return outcome.IsBounds() ? Bracket(outcome.Bounds()) : std::string(outcome.RefusalMessage());
}

JsonObject OutcomeJson(const RuinOutcome& outcome) {
  JsonObject json;
  // A refusal becomes the object's only member, so a reader tells the two cases apart by whether
  // "refusal" is present.
  if (outcome.IsRefusal()) return json.String("refusal", outcome.RefusalMessage());
  return BracketFields(json, outcome.Bounds());
}

}  // namespace

// "破産確率をt％以下にする<what>：<shown><bound>（bracket）"
std::string AnswerSentence(const TargetAnswer& a) {
  // The flag a.capital picks the name, the unit and the direction together: a capital is a least
  // amount in 万円, a bet rate a greatest percentage.
  return "破産確率を" + Percent(a.target) + "以下にする" + (a.capital ? "資金" : "賭け率") + "：" + Shown(a.shown) +
         (a.capital ? "万円以上" : "％以下") + "（" + Bracket(a.at_shown) + "）";
}

std::string AnswerJson(const TargetAnswer& a) {
  // The same flag names the members: "capital" with "exact", or "bet_rate" with "limit". The shown
  // decimal goes in raw with ".", so it keeps its digits whatever separator the sentence uses.
  JsonObject json = Question(a.capital ? "capital" : "bet-rate");
  if (a.history) HistoryCountsFields(json, *a.history);
  json.Number("target", a.target)
      .Raw(a.capital ? "capital" : "bet_rate", ShownText(a.shown, '.'))
      .Number(a.capital ? "exact" : "limit", a.exact);
  BracketFields(json, a.at_shown);
  return json.Number("true_lower", a.true_at_shown.Lower)
      .Number("true_upper", a.true_at_shown.Upper)
      .String("sentence", AnswerSentence(a))
      .Text();
}

std::string AnswerSentence(const KellyAnswer& a) {
  // Each rate has its own outcome, so one may be refused while the other shows a bracket.
  return "成長率最大の賭け率（" + std::string(kKellyName) + "）：" + Percent(a.bet_rate) + "（" + OutcomeText(a.at_rate) +
         "）、その半分の" + Percent(a.half_rate) + "：（" + OutcomeText(a.at_half_rate) + "）";
}

std::string AnswerJson(const KellyAnswer& a) {
  JsonObject json = Question("kelly");
  if (a.history) HistoryCountsFields(json, *a.history);
  return json.Number("bet_rate", a.bet_rate)
      .Object("at_rate", OutcomeJson(a.at_rate))
      .Object("at_half_rate", OutcomeJson(a.at_half_rate))
      .String("sentence", AnswerSentence(a))
      .Text();
}

std::string AnswerSentence(const DoubtAnswer& a) {
  const planning::DoubtAnswer& d = a.doubt;
  std::string text = "勝率の" + FormatRuinPercent(a.confidence) + "％信頼区間：" +
                     Percent(d.interval_percent.lower) + "～" + Percent(d.interval_percent.upper) + "、" +
                     BuildRuinText(d.ruin_lower, d.ruin_upper);
  // Without an edge at the lower end of the win rate, ruin there is certain and the bracket's
  // upper end is 100％. The note says whether the growth rate or the expected value is what fails
  // to be positive.
  if (!d.lower_end_has_edge) {
    text += d.lower_end_grows_not ? "（区間の下端では成長率が正でないため、上限は100％）"
                                  : "（区間の下端では期待値が正でないため、上限は100％）";
  }
  // Never means that no number of bets helps at this win rate; BeyondCap only that the search up
  // to kMostBets found none, so the two must not share a wording.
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

std::string AnswerJson(const DoubtAnswer& a) {
  const planning::DoubtAnswer& d = a.doubt;
  JsonObject json = Question("doubt");
  json.Number("wins", a.wins)
      .Number("bets", a.bets)
      .Number("confidence", a.confidence)
      .Number("win_rate_lower", d.interval_percent.lower)
      .Number("win_rate_upper", d.interval_percent.upper);
  BracketFields(json, {d.ruin_lower, d.ruin_upper}).Bool("lower_end_has_edge", d.lower_end_has_edge);
  // Null stands for both Never and BeyondCap. The Bool after it separates them: null with false is
  // Never, null with true is a search that reached its cap.
  if (d.bets_to_trust.kind == planning::TrustKind::Bets) {
    json.Whole("bets_to_trust", d.bets_to_trust.bets);
  } else {
    json.Null("bets_to_trust");
  }
  json.Bool("bets_to_trust_beyond_search", d.bets_to_trust.kind == planning::TrustKind::BeyondCap);
  return json.String("sentence", AnswerSentence(a)).Text();
}

}  // namespace tovek::render
