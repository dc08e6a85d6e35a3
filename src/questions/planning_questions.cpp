// SPDX-License-Identifier: MIT
// The planning questions of a page: the capital and the bet rate for a
// target, the growth-optimal bet rate, and the doubt of a measured win
// rate.
#include "planning/bet_rate_for_target.h"
#include "planning/capital_for_target.h"
#include "planning/growth_optimal_bet.h"
#include "planning/win_rate_doubt.h"
#include "questions/entries.h"
#include "questions/entry_words.h"
#include "questions/form_families.h"
#include "questions/page_walk.h"
#include "questions/request.h"
#include "ruin/entry_grammar.h"
#include "ruin/floating_point_mode.h"

namespace tovek::questions {
namespace {

using namespace entry_words;

// Every entry is converted before the planning tests them, the page's
// first.
Answer CapitalAnswerOf(Model model, const Entries& e) {
  // TARGET is fetched by name ahead of the page's entries below, so this ordered pass has to come
  // first.
  e.ReadInOrder();
  const Extended target = e.Percent("TARGET");
  // Runs only when the planning gives an answer; OrRefusal turns a refusal into a RefusalAnswer
  // without calling it. The leading true marks a capital, where BetRate passes false.
  const auto make = [target](const planning::CapitalAnswer& a) -> Answer {
    return TargetAnswer{true, target, a.shown, a.exact, a.at_shown, a.true_at_shown, std::nullopt};
  };
  if (model == Model::FixedAmount) {
    // The 0 fills the capital's place: it is the unknown being solved for, and this form has no
    // CAPITAL entry.
    return OrRefusal(
        planning::CapitalForTarget(FixedAmountEntries{e.Percent("WIN_RATE"), e.Amount("WIN_AMOUNT"),
                                                      e.Amount("LOSS_AMOUNT"), 0},
                                   target),
        make);
  }
  // The fields are positional, so the 0 for the capital must stay fourth, between the bet rate and
  // the threshold.
  return OrRefusal(planning::CapitalForTarget(FixedRatioEntries{e.Percent("WIN_RATE"), e.Amount("RATIO"),
                                                                e.Percent("BET_RATE"), 0, e.Threshold("THRESHOLD")},
                                              target),
                   make);
}

// Binds the model, so that both capital forms share one body behind the signature the form table
// needs.
Answer AmountCapital(const Entries& e, const Request&, planning::Executor&) {
  return CapitalAnswerOf(Model::FixedAmount, e);
}

Answer RatioCapital(const Entries& e, const Request&, planning::Executor&) {
  return CapitalAnswerOf(Model::FixedRatio, e);
}

// Shared by BetRate and Kelly, which both look for the bet rate: its place holds 0, and neither
// form has a BET_RATE entry.
FixedRatioEntries RatioWithoutBetRate(const Entries& e) {
  return {e.Percent("WIN_RATE"), e.Amount("RATIO"), 0, e.Capital("CAPITAL"), e.Threshold("THRESHOLD")};
}

Answer BetRate(const Entries& e, const Request&, planning::Executor&) {
  e.ReadInOrder();
  const Extended target = e.Percent("TARGET");
  return OrRefusal(planning::BetRateForTarget(RatioWithoutBetRate(e), target),
                   [&](const planning::BetRateAnswer& a) -> Answer {
                     // The planning gives a limit here, which takes the place the exact capital
                     // has in CapitalAnswerOf.
                     return TargetAnswer{false, target, a.shown, a.limit, a.at_shown, a.true_at_shown, std::nullopt};
                   });
}

Answer Kelly(const Entries& e, const Request&, planning::Executor&) {
  e.ReadInOrder();
  // Kelly has no TARGET; the answer pairs the growth-optimal rate with half of it, each with its
  // own result.
  return OrRefusal(planning::GrowthOptimalBet(RatioWithoutBetRate(e)), [](const planning::GrowthOptimalAnswer& a) -> Answer {
    return KellyAnswer{a.bet_rate, a.half_rate, a.at_rate, a.at_half_rate, std::nullopt};
  });
}

// WINS is a count of won bets, or a percentage when the win-rate option is set; either way the
// planning receives a count.
Answer DoubtAnswerOf(Model model, const Entries& e, const OptionValues& options) {
  e.ReadInOrder();
  const Extended bets = e.Count("BETS");
  Extended wins = e.Count("WINS");
  // The confidence is an option's text, not an entry, so ReadInOrder does not cover it and it is
  // parsed here.
  const Extended confidence = ParseEntryNumber(options.confidence);
  if (options.win_rate) {
    // A measured win rate goes through the page's own test first.
    if (!InEntryRange(EntryRange::Percent, wins)) {
      // The refusal is worded as the chosen page words it for its own win rate.
      return RefusalAnswer{std::string(model == Model::FixedAmount ? kAmountWinRate.kind.refusal
                                                                   : kRatioWinRate.kind.refusal)};
    }
    // The guard lasts to the end of this block and so covers the conversion. A rate of 55 over 200
    // bets becomes about 110 wins; the count is not rounded, so 55 over 101 bets gives about
    // 55.55.
    FloatingPointModeGuard mode;
    wins = wins / 100 * bets;
  }
  // The planning takes a fraction, so 95 becomes 0.95, while the answer below keeps the percentage
  // as given.
  const Extended level = confidence / 100;
  // The win rate's place holds 0 in both models, because the measurement comes in separately as
  // wins and bets.
  const planning::DoubtOrRefusal doubt =
      model == Model::FixedAmount
          ? planning::WinRateDoubt(FixedAmountEntries{0, e.Amount("WIN_AMOUNT"), e.Amount("LOSS_AMOUNT"),
                                                      e.Capital("CAPITAL")},
                                   wins, bets, level)
          : planning::WinRateDoubt(FixedRatioEntries{0, e.Amount("RATIO"), e.Percent("BET_RATE"),
                                                     e.Capital("CAPITAL"), e.Threshold("THRESHOLD")},
                                   wins, bets, level);
  return OrRefusal(doubt, [&](const planning::DoubtAnswer& a) -> Answer {
    // These wins are the converted count, even when the request gave a rate.
    return DoubtAnswer{wins, bets, confidence, a};
  });
}

Answer AmountDoubt(const Entries& e, const Request& request, planning::Executor&) {
  return DoubtAnswerOf(Model::FixedAmount, e, request.options);
}

Answer RatioDoubt(const Entries& e, const Request& request, planning::Executor&) {
  return DoubtAnswerOf(Model::FixedRatio, e, request.options);
}

// Each list leaves out what its question solves for: CAPITAL here, BET_RATE for the bet-rate and
// kelly forms. The doubt lists put BETS and WINS where the page has its win rate.
constexpr std::array kAmountCapitalEntries{kAmountWinRate, kWinAmount, kLossAmount, kTarget};
constexpr std::array kRatioCapitalEntries{kRatioWinRate, kRatio, kBetRate, kThreshold, kTarget};
constexpr std::array kBetRateEntries{kRatioWinRate, kRatio, kRatioCapital, kThreshold, kTarget};
constexpr std::array kKellyEntries{kRatioWinRate, kRatio, kRatioCapital, kThreshold};
constexpr std::array kAmountDoubt{kBets, kWins, kWinAmount, kLossAmount, kAmountCapital};
constexpr std::array kRatioDoubt{kBets, kWins, kRatio, kBetRate, kRatioCapital, kThreshold};
constexpr std::array<std::string_view, 2> kDoubtOptions{"win-rate", "confidence"};

// Capital and doubt appear once per model under the same name, with the fourth field true;
// bet-rate and kelly exist only for the fixed ratio and have it false. Each handler must match its
// row's model, since it passes that model on itself.
constexpr std::array<Form, 6> kPlanningForms{{
    {Question::Capital, "capital", Model::FixedAmount, true, kNone, kAmountCapitalEntries, kNoOptions,
     AmountCapital, true},
    {Question::Capital, "capital", Model::FixedRatio, true, kNone, kRatioCapitalEntries, kNoOptions, RatioCapital,
     true},
    {Question::BetRate, "bet-rate", Model::FixedRatio, false, kNone, kBetRateEntries, kNoOptions, BetRate, true},
    {Question::Kelly, "kelly", Model::FixedRatio, false, kNone, kKellyEntries, kNoOptions, Kelly, true},
    {Question::Doubt, "doubt", Model::FixedAmount, true, kNone, kAmountDoubt, kDoubtOptions, AmountDoubt, true},
    {Question::Doubt, "doubt", Model::FixedRatio, true, kNone, kRatioDoubt, kDoubtOptions, RatioDoubt, true},
}};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Form> PlanningForms() { return kPlanningForms; }

}  // namespace tovek::questions
