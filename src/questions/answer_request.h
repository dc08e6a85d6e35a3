// SPDX-License-Identifier: MIT
// The typed answer of a request, from its entry texts.
#pragma once

#include <cstdint>
#include <optional>

#include "planning/executor.h"
#include "questions/answer.h"
#include "questions/request.h"

namespace tovek::questions {

// The answer of any form but a sweep's. Entries are read in their order;
// the page's refusals come first, decided on the entries alone; an
// exception of any kind becomes an ErrorAnswer, so that every request is
// answered. Nested work runs on `executor`.
Answer AnswerRequest(const Request& request, planning::Executor& executor);

// The same for a page's entry texts, as the window computes them.
Answer AnswerPage(Model model, std::span<const std::string> entries);

// Runs `answer`, turning any exception into its ErrorAnswer.
Answer Catching(const std::function<Answer()>& answer, std::span<const std::string> entries);

// A whole number of bets of at least 1 read as an entry, or nothing.
std::optional<std::uint64_t> WholeCount(Extended value);

// The most bets a simulation may take in all: --paths times the lesser of
// the horizon and --budget.
inline constexpr std::uint64_t kMostSimulatedBets = 100'000'000'000;

}  // namespace tovek::questions
