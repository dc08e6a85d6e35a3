// SPDX-License-Identifier: MIT
// The planning questions of tovek-calc: entry texts in, a sentence in the
// window's words and a JSON object out.
#pragma once

#include <span>
#include <string_view>

#include "cli/command.h"
#include "cli/request.h"

namespace tovek::cli {

using Entries = std::span<const std::string_view>;

// capital MODEL: the page's entries with the target ％ in place of the
// capital (fixed-ratio: WIN_RATE RATIO BET_RATE THRESHOLD TARGET).
CalculationResult CapitalRequest(Model model, Entries entries);
// bet-rate WIN_RATE RATIO CAPITAL THRESHOLD TARGET
CalculationResult BetRateRequest(Entries entries);
// kelly WIN_RATE RATIO CAPITAL THRESHOLD
CalculationResult KellyRequest(Entries entries);
// doubt MODEL BETS WINS and the page's entries after the win rate.
CalculationResult DoubtRequest(Model model, Entries entries, const RequestOptions& options);
// within HORIZON MODEL and the page's entries; HORIZON is bets or "ever".
CalculationResult WithinRequest(Model model, std::string_view horizon, Entries entries,
                                const RequestOptions& options);

}  // namespace tovek::cli
