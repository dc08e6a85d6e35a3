// SPDX-License-Identifier: MIT
#include "cli/planning_request.h"

#include <cmath>
#include <string>

#include "cli/json.h"
#include "planning/bet_rate_for_target.h"
#include "planning/capital_for_target.h"
#include "planning/growth_optimal_bet.h"
#include "planning/planning_refusals.h"
#include "planning/ruin_within.h"
#include "planning/win_rate_doubt.h"
#include "ruin/decimal_separator.h"
#include "ruin/entry_grammar.h"
#include "ruin/fixed_format.h"
#include "ruin/floating_point_mode.h"
#include "ruin/ruin_bracket.h"
#include "ruin/ruin_text.h"

namespace tovek::cli {
namespace {

using planning::ShownDecimal;

// Answers the planning questions: the capital or bet rate for a target, the growth-optimal bet,
// the doubt in a win rate, and ruin within a number of bets. Each request function reads its
// entries by position, hands them to the planning code, and turns the result into a refusal or
// into a sentence with matching JSON fields, which Answered joins into one CalculationResult. The
// reading happens inside the function given to CatchingErrors, so errors thrown by an entry are
// raised there too. The positions differ by question and model, so a changed entry order must be
// followed in each function.
Extended Read(std::string_view text) { return ParseEntryNumber(text); }

// A percentage in the fixed format of the result sentence, with its sign.
std::string Percent(Extended value) { return FormatRuinPercent(value) + "％"; }

// For sentences only: the separator follows the region, while the JSON asks ShownText for '.'.
std::string Shown(const ShownDecimal& shown) {
  return planning::ShownText(shown, DecimalSeparator());
}

std::string Bracket(const RuinBounds& b) { return BuildRuinText(b.Lower, b.Upper); }

// `fields` is ready-made JSON members without outer braces. It must not be empty or end in a
// comma, since commas are put on both sides of it. The JSON is built first because `text` is moved
// into the result afterwards.
CalculationResult Answered(std::string text, std::string_view question, const std::string& fields) {
  std::string json = "{\"kind\":\"answer\",\"question\":" + JsonString(question) + "," + fields +
                     ",\"sentence\":" + JsonString(text) + "}";
  return {ResultKind::Answer, std::move(text), std::move(json), 0, 0};
}

FixedAmountEntries AmountEntries(Extended win_rate, Extended win, Extended loss, Extended capital) {
  return {win_rate, win, loss, capital};
}

// An answer for a target: "破産確率をt％以下にする<what>：<shown><bound>（bracket）",
// and its JSON with the shown figure and the one it was rounded from.
struct TargetAnswer {
  std::string_view question;  // "capital"
  std::string_view what;      // 資金
  std::string_view bound;     // 万円以上
  // Both keys go into the JSON without escaping, so they must be plain text.
  std::string_view key;       // "capital"
  std::string_view exact_key; // "exact"
};

CalculationResult TargetAnswered(const TargetAnswer& words, Extended target, const ShownDecimal& shown,
                                 Extended exact, const RuinBounds& at_shown) {
  std::string text = "破産確率を" + Percent(target) + "以下にする" + std::string(words.what) + "：" +
                     Shown(shown) + std::string(words.bound) + "（" + Bracket(at_shown) + "）";
  // The shown figure is written as a bare JSON number, with the same digits as the sentence but
  // always with '.'; a region's comma would break the object. The unrounded figure goes beside it
  // under exact_key.
  return Answered(std::move(text), words.question,
                  "\"target\":" + JsonNumber(target) + ",\"" + std::string(words.key) +
                      "\":" + planning::ShownText(shown, '.') + ",\"" +
                      std::string(words.exact_key) + "\":" + JsonNumber(exact) + "," +
                      BracketJsonFields(at_shown.Lower, at_shown.Upper));
}

// Serves both models, as either call of CapitalForTarget gives the same variant. The refusal is
// tested first, since std::get would throw on it.
CalculationResult CapitalAnswered(const planning::CapitalOrRefusal& result, Extended target) {
  if (const auto* refusal = std::get_if<RuinRefusal>(&result)) return Refused(refusal->Message);
  const auto& a = std::get<planning::CapitalAnswer>(result);
  return TargetAnswered({"capital", "資金", "万円以上", "capital", "exact"}, target, a.shown, a.exact,
                        a.at_shown);
}

// The bracket of an outcome for a sentence, or the page's refusal.
std::string OutcomeText(const RuinOutcome& outcome) {
  // A refusal becomes part of the sentence here instead of ending the request, so one rate can be
  // refused while the other still has its bracket.
  return outcome.IsBounds() ? Bracket(outcome.Bounds()) : std::string(outcome.RefusalMessage());
}

// Gives an object with either a "refusal" member or the bracket's fields, not both, so a reader
// can tell them apart by the key.
std::string OutcomeJson(const RuinOutcome& outcome) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about
  // "{" + a temporary string at -O3.
  std::string json = "{";
  if (outcome.IsRefusal()) {
    json += "\"refusal\":";
    json += JsonString(outcome.RefusalMessage());
  } else {
    json += BracketJsonFields(outcome.Bounds().Lower, outcome.Bounds().Upper);
  }
  json += '}';
  return json;
}

// A whole number of at least 1 read as an entry, or nothing.
std::optional<std::uint64_t> WholeCount(Extended value) {
  // Written as a negated condition so that NaN, which fails every comparison, gives nothing too.
  // 2.5 fails because its floor is 2. The upper limit of 1e18 lies below 2^64, about 1.8e19, so
  // the cast can't overflow.
  if (!(value >= 1 && value <= 1e18L && std::floor(value) == value)) return std::nullopt;
  return static_cast<std::uint64_t>(value);
}

}  // namespace

CalculationResult CapitalRequest(Model model, Entries e) {
  return CatchingErrors([&]() -> CalculationResult {
    if (model == Model::FixedAmount) {
      // The capital is what is sought, so its place holds 0. The entries are win rate, win, loss
      // and then the target: "55", "1", "1", "0.1" asks for a target of 0.1％.
      const FixedAmountEntries entries = AmountEntries(Read(e[0]), Read(e[1]), Read(e[2]), 0);
      const Extended target = Read(e[3]);
      return CapitalAnswered(planning::CapitalForTarget(entries, target), target);
    }
    // This model has one entry more, so the target moves from e[3] to e[4].
    const FixedRatioEntries entries{Read(e[0]), Read(e[1]), Read(e[2]), 0, Read(e[3])};
    const Extended target = Read(e[4]);
    return CapitalAnswered(planning::CapitalForTarget(entries, target), target);
  });
}

CalculationResult BetRateRequest(Entries e) {
  return CatchingErrors([&]() -> CalculationResult {
    // The 0 in third place is the bet rate being sought; the entries after it close the gap, so
    // e[2] fills the fourth field.
    const FixedRatioEntries entries{Read(e[0]), Read(e[1]), 0, Read(e[2]), Read(e[3])};
    const Extended target = Read(e[4]);
    const planning::BetRateOrRefusal result = planning::BetRateForTarget(entries, target);
    if (const auto* refusal = std::get_if<RuinRefusal>(&result)) return Refused(refusal->Message);
    const auto& a = std::get<planning::BetRateAnswer>(result);
    // The bound reads "or less" here, where the capital's reads "or more", and the unrounded
    // figure is named "limit" rather than "exact".
    return TargetAnswered({"bet-rate", "賭け率", "％以下", "bet_rate", "limit"}, target, a.shown,
                          a.limit, a.at_shown);
  });
}

CalculationResult KellyRequest(Entries e) {
  return CatchingErrors([&]() -> CalculationResult {
    // Laid out as in BetRateRequest, but without a target after the four entries.
    const FixedRatioEntries entries{Read(e[0]), Read(e[1]), 0, Read(e[2]), Read(e[3])};
    const planning::GrowthOptimalOrRefusal result = planning::GrowthOptimalBet(entries);
    if (const auto* refusal = std::get_if<RuinRefusal>(&result)) return Refused(refusal->Message);
    const auto& a = std::get<planning::GrowthOptimalAnswer>(result);
    std::string text = "成長率最大の賭け率（ケリー基準）：" + Percent(a.bet_rate) + "（" +
                       OutcomeText(a.at_rate) + "）、その半分の" + Percent(a.bet_rate / 2) + "：（" +
                       OutcomeText(a.at_half_rate) + "）";
    // The half rate itself isn't a field: a reader of the JSON halves bet_rate to know what
    // at_half_rate belongs to.
    return Answered(std::move(text), "kelly",
                    "\"bet_rate\":" + JsonNumber(a.bet_rate) + ",\"at_rate\":" +
                        OutcomeJson(a.at_rate) + ",\"at_half_rate\":" + OutcomeJson(a.at_half_rate));
  });
}

CalculationResult DoubtRequest(Model model, Entries e, const RequestOptions& options) {
  return CatchingErrors([&]() -> CalculationResult {
    // The sample comes first, bets and then wins, and the entries of the bet start at e[2].
    const Extended bets = Read(e[0]);
    Extended wins = Read(e[1]);
    const Extended confidence = Read(options.confidence);
    // The second entry is then a percentage, not a count: 55 with 200 bets becomes 110 wins. The
    // result need not be whole, as 55 with 201 bets gives 110.55.
    if (options.wins_as_rate) {
      // A measured win rate goes through the page's own test first.
      if (!(wins > 0 && wins < 100)) {
        return Refused(model == Model::FixedAmount ? kFixedAmountWinRateRefusal
                                                   : kFixedRatioWinRateRefusal);
      }
      // Covers only this conversion and ends with the block; it must stand before the arithmetic.
      FloatingPointModeGuard mode;
      wins = wins / 100 * bets;
    }
    // The planning code takes a fraction, 0.95 for 95, while the sentence and the JSON keep the
    // percentage as entered.
    const Extended level = confidence / 100;
    // The win rate's place holds 0 in both models, as the rate is judged from wins and bets. The
    // second model reads one entry more, up to e[5].
    const planning::DoubtOrRefusal result =
        model == Model::FixedAmount
            ? planning::WinRateDoubt(AmountEntries(0, Read(e[2]), Read(e[3]), Read(e[4])), wins,
                                     bets, level)
            : planning::WinRateDoubt(FixedRatioEntries{0, Read(e[2]), Read(e[3]), Read(e[4]), Read(e[5])},
                                     wins, bets, level);
    if (const auto* refusal = std::get_if<RuinRefusal>(&result)) return Refused(refusal->Message);
    const auto& a = std::get<planning::DoubtAnswer>(result);
    // The interval's ends are fractions and are scaled by 100 for display, 0.48 to 48; ruin_lower
    // and ruin_upper are passed on unscaled.
    std::string text = "勝率の" + FormatRuinPercent(confidence) + "％信頼区間：" +
                       Percent(100 * a.interval.lower) + "～" + Percent(100 * a.interval.upper) +
                       "、" + BuildRuinText(a.ruin_lower, a.ruin_upper);
    if (!a.lower_end_has_edge) text += "（区間の下端では期待値が正でないため、上限は100％）";
    if (a.bets_to_trust) {
      text += "、下端でも期待値が正になる賭けの回数：" + std::to_string(*a.bets_to_trust) + "回以上";
    } else {
      text += "、この勝率では賭けを増やしても下端の期待値は正になりません";
    }
    // An empty bets_to_trust becomes a bare null in the JSON, without quotes, where the sentence
    // says that more bets won't help.
    std::string trust = a.bets_to_trust ? std::to_string(*a.bets_to_trust) : "null";
    // "wins" is the count after any conversion, so an entry of 55％ over 200 bets appears as 110.
    return Answered(std::move(text), "doubt",
                    "\"wins\":" + JsonNumber(wins) + ",\"bets\":" + JsonNumber(bets) +
                        ",\"confidence\":" + JsonNumber(confidence) + ",\"win_rate_lower\":" +
                        JsonNumber(100 * a.interval.lower) + ",\"win_rate_upper\":" +
                        JsonNumber(100 * a.interval.upper) + "," +
                        BracketJsonFields(a.ruin_lower, a.ruin_upper) +
                        ",\"lower_end_has_edge\":" + (a.lower_end_has_edge ? "true" : "false") +
                        ",\"bets_to_trust\":" + trust);
  });
}

CalculationResult WithinRequest(Model model, std::string_view horizon_text, Entries e,
                                const RequestOptions& options) {
  return CatchingErrors([&]() -> CalculationResult {
    // A copy, so the request's options stay as they are; its jobs are then replaced by those of
    // the request, whatever the simulation settings held.
    planning::SimulationSettings settings = options.simulation;
    settings.jobs = options.jobs;
    // An unset horizon means no limit on the bets. Other text must read as a whole number of at
    // least 1, and it is judged before the entries, so a bad horizon is refused first.
    if (horizon_text == "ever") {
      settings.horizon.reset();
    } else {
      const std::optional<std::uint64_t> bets = WholeCount(Read(horizon_text));
      if (!bets) return Refused(planning::kBetCountRefusal);
      settings.horizon = *bets;
    }
    // Stays in force to the end of the function, over the walk, the simulation and the bracket.
    FloatingPointModeGuard mode;
    const WalkOrRefusal walk =
        model == Model::FixedAmount
            ? FixedAmountWalk(AmountEntries(Read(e[0]), Read(e[1]), Read(e[2]), Read(e[3])))
            : FixedRatioWalk(FixedRatioEntries{Read(e[0]), Read(e[1]), Read(e[2]), Read(e[3]), Read(e[4])});
    if (const auto* refusal = std::get_if<RuinRefusal>(&walk)) return Refused(refusal->Message);
    const planning::SimulationResult r = planning::SimulateRuin(std::get<RuinWalk>(walk), settings);
    // Widened to Extended before the multiplication, so the product isn't rounded to double.
    const auto pct = [](double fraction) { return Percent(100 * static_cast<Extended>(fraction)); };
    std::string when = settings.horizon ? std::to_string(*settings.horizon) + "回以内の" : "";
    std::string text = when + "破産確率：" + pct(r.ruin.value) + "（95％区間 " + pct(r.ruin.lower) +
                       "～" + pct(r.ruin.upper) + "、試行" + std::to_string(r.paths) + "回、シード" +
                       std::to_string(settings.seed);
    // The bracket opened above is still open here, and the next line closes it in both cases. The
    // sentence gives the count of cut paths only without a horizon; the JSON has it regardless.
    if (!settings.horizon) text += "、予算で打ち切った試行" + std::to_string(r.cut) + "回";
    text += "）";
    // The bracket without a limit on the bets, from the same walk. It goes into the JSON only,
    // even when the question has a horizon.
    const RuinBounds ever = WalkBracket(std::get<RuinWalk>(walk));
    // "horizon" is a number for a count of bets and the string "ever" without one, so readers must
    // accept both types.
    return Answered(std::move(text), "within",
                    std::string("\"horizon\":") +
                        (settings.horizon ? std::to_string(*settings.horizon) : "\"ever\"") +
                        ",\"paths\":" + std::to_string(r.paths) + ",\"seed\":" +
                        std::to_string(settings.seed) + ",\"ruined\":" + std::to_string(r.ruined) +
                        ",\"cut\":" + std::to_string(r.cut) + ",\"steps\":" + std::to_string(r.steps) +
                        ",\"estimate\":" + JsonNumber(100 * static_cast<Extended>(r.ruin.value)) +
                        ",\"interval_lower\":" + JsonNumber(100 * static_cast<Extended>(r.ruin.lower)) +
                        ",\"interval_upper\":" + JsonNumber(100 * static_cast<Extended>(r.ruin.upper)) +
                        ",\"ever_lower\":" + JsonNumber(ever.Lower) + ",\"ever_upper\":" +
                        JsonNumber(ever.Upper));
  });
}

}  // namespace tovek::cli
