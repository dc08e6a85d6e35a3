// SPDX-License-Identifier: MIT
// The answer tovek-calc gives for the same words and options: matched as
// its command line matches them, histories opened where the window opens
// them, and answered on the computation's executor.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "questions/answer.h"
#include "questions/executor.h"
#include "questions/history_source.h"

namespace tovek::planner {

// Where the panels' histories are opened, and the executor that carries
// the computation's stop signal.
struct AnswerContext {
  const questions::HistorySource& histories;
  questions::Executor& executor;
};

// Options as tovek-calc takes them, by name; a flag's value is none.
using PanelOptions = std::vector<std::pair<std::string_view, std::optional<std::string>>>;

// Words that do not match are answered by their usage.
questions::Answer CalcAnswer(std::span<const std::string_view> words, const PanelOptions& options,
                             const AnswerContext& context);
questions::Answer CalcAnswer(std::span<const std::string> words, const PanelOptions& options,
                             const AnswerContext& context);

}  // namespace tovek::planner
