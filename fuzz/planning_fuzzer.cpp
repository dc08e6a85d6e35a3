// SPDX-License-Identifier: MIT
// The planning questions on any entry texts, in any caller's mode: an
// answer passes its own forward check, a refusal is one of the messages a
// question may give, and only the page's errors arise.
#include <string_view>
#include <vector>

#include "calculation_properties.h"
#include "planning/bet_rate_for_target.h"
#include "planning/capital_for_target.h"
#include "planning/growth_optimal_bet.h"
#include "planning/planning_refusals.h"
#include "planning/win_rate_doubt.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"

namespace {

using namespace tovek;
using namespace tovek::planning;

const std::vector<std::string_view> kRefusals = {
    kFixedAmountWinRateRefusal, kFixedAmountAmountRefusal,  kFixedAmountCapitalRefusal,
    kFixedRatioWinRateRefusal,  kFixedRatioBetRateRefusal,  kFixedRatioCapitalRefusal,
    kFixedRatioThresholdRefusal, kTargetRefusal,            kNoCapitalIsEnough,
    kNoBetRateIsSmallEnough,    kNoPositiveGrowth,          kBetCountRefusal,
    kWinCountRefusal,           kConfidenceRefusal,         kNoBetRateHasAnEdge,
    kNoCapitalGrows};

// The question's answer as a page outcome, so the shared properties apply;
// its own checks come first. All five texts are converted first, in order.
RuinOutcome Ask(unsigned question, const std::vector<std::string>& texts) {
  Extended v[5];
  for (std::size_t i = 0; i < 5; ++i) v[i] = ParseEntryNumber(texts[i]);
  const auto E = [&v](const std::vector<std::string>&, std::size_t i) { return v[i]; };
  const std::vector<std::string>& t = texts;
  switch (question % 5) {
    case 0: {
      const auto r = CapitalForTarget(FixedAmountEntries{E(t, 0), E(t, 1), E(t, 2), 0}, E(t, 3));
      if (const auto* refusal = std::get_if<RuinRefusal>(&r)) return *refusal;
      const auto& a = std::get<CapitalAnswer>(r);
      FUZZ_CHECK(fuzz::Harness([&] { return a.at_shown.Upper <= E(t, 3); }));
      return a.at_shown;
    }
    case 1: {
      const auto r = CapitalForTarget(FixedRatioEntries{E(t, 0), E(t, 1), E(t, 2), 0, E(t, 3)}, E(t, 4));
      if (const auto* refusal = std::get_if<RuinRefusal>(&r)) return *refusal;
      const auto& a = std::get<CapitalAnswer>(r);
      FUZZ_CHECK(fuzz::Harness([&] { return a.at_shown.Upper <= E(t, 4); }));
      return a.at_shown;
    }
    case 2: {
      const auto r = BetRateForTarget(FixedRatioEntries{E(t, 0), E(t, 1), 0, E(t, 2), E(t, 3)}, E(t, 4));
      if (const auto* refusal = std::get_if<RuinRefusal>(&r)) return *refusal;
      const auto& a = std::get<BetRateAnswer>(r);
      FUZZ_CHECK(fuzz::Harness([&] { return a.at_shown.Upper <= E(t, 4); }));
      return a.at_shown;
    }
    case 3: {
      const auto r = GrowthOptimalBet(FixedRatioEntries{E(t, 0), E(t, 1), 0, E(t, 2), E(t, 3)});
      if (const auto* refusal = std::get_if<RuinRefusal>(&r)) return *refusal;
      return std::get<GrowthOptimalAnswer>(r).at_half_rate;
    }
    default: {
      const auto r = WinRateDoubt(FixedAmountEntries{0, E(t, 2), E(t, 3), E(t, 4)}, E(t, 1), E(t, 0), 0.95L);
      if (const auto* refusal = std::get_if<RuinRefusal>(&r)) return *refusal;
      const auto& a = std::get<DoubtAnswer>(r);
      FUZZ_CHECK(fuzz::Harness([&] { return a.interval.lower <= a.interval.upper; }));
      return RuinBounds{a.ruin_lower, a.ruin_upper};
    }
  }
}

}  // namespace

// The first byte is the caller's mode, the second the question; then five
// entry texts separated by tabs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned question = data[1];
  std::vector<std::uint8_t> rest{data[0]};
  rest.insert(rest.end(), data + 2, data + size);
  tovek::fuzz::CheckCalculation(
      rest.data(), rest.size(), 5, kRefusals,
      [question](const std::vector<std::string>& texts) { return Ask(question, texts); },
      // Each question reaches the pages' own arithmetic, and a capital
      // beyond the range overflows. Beyond that, only the doubt's interval
      // may fail, in Boost.Math, with Boost's reason (its series for a
      // count of bets near the cap may not converge), and a target answer
      // whose rounding no step of the last digit mends says so.
      [question](const std::vector<std::string>&, const EMathError& e) {
        if (!tovek::fuzz::MathErrorMessage(e).empty()) return true;
        if (question % 5 == 4) return e.Message().starts_with("Boost.Math: ");
        return question % 5 <= 2 && e.Message().starts_with("no ") &&
               e.Message().ends_with(" keeps the upper bound at the target");
      });
  return 0;
}
