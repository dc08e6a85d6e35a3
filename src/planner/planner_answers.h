// SPDX-License-Identifier: MIT
// The answers of the planner's panels, computed from a model's entry texts
// through the description: matched as tovek-calc matches its words, answered
// and written by the one renderer, so that the window and the command line
// say the same.
#pragma once

#include <span>
#include <string>

#include "planner/answer_shown.h"
#include "planner/calc_answer.h"
#include "questions/description.h"

namespace tovek::planner {

// The page's bracket, or a history's. A refusal names the entries that
// bring it about: each one that, put alone among the last accepted
// entries, is refused with the same message; where none is (the entries
// refuse only together), the ones changed since.
Shown PageRuin(questions::Model model, std::span<const std::string> entries,
               std::span<const std::string> accepted, const AnswerContext& context);

// The true probability's proven bracket of ruin ever for a page, the bracket
// tovek-calc's within gives beside the page's.
Shown TrueRuin(questions::Model model, std::span<const std::string> entries, const AnswerContext& context);

// Whether the model has a true bracket apart from the one it shows.
bool HasTrueRuin(questions::Model model);

}  // namespace tovek::planner
