// SPDX-License-Identifier: MIT
// What the questions of a page start from: its entries read by name, its
// walk and the line on which the walk is ruined.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "planning/ruin_line.h"
#include "planning/typed_entries.h"
#include "questions/answer.h"
#include "questions/entries.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/ruin_outcome.h"

namespace tovek::questions {

// The most bets a simulation may take in all: --paths times the lesser of
// the horizon and --budget.
inline constexpr std::uint64_t kMostSimulatedBets = 100'000'000'000;

// The planned answer, or the refusal it is.
template <typename Planned, typename Make>
Answer OrRefusal(const Planned& planned, Make make) {
  if (const auto* refusal = std::get_if<RuinRefusal>(&planned)) return RefusalAnswer{std::string(refusal->Message)};
  return make(std::get<0>(planned));
}

// A page's entries read as numbers, its walk and the line on which the
// walk is ruined; within, curve, goal and drawdown start from it.
struct PageWalk {
  FixedAmountEntries amount{};
  FixedRatioEntries ratio{};
  WalkOrRefusal walk;
  // The entries as typed, once the walk stands.
  planning::FixedAmountTerms amount_terms{};
  planning::FixedRatioTerms ratio_terms{};
};

// The page's entries read in the page's order. Inside a
// FloatingPointModeGuard.
PageWalk PageWalkOf(Model model, const Entries& e);

planning::RuinLine LineOf(Model model, const PageWalk& page);

}  // namespace tovek::questions
