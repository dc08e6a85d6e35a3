// SPDX-License-Identifier: MIT
// The inputs a refusal is about, found by asking again: the page's entries
// and a panel's own inputs are blamed by the same rule.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "questions/answer.h"

namespace tovek::planner {

// The answer of a set of inputs, the others of its question as they stand.
using AnswerOfInputs = std::function<questions::Answer(std::span<const std::string>)>;

// Each input changed since `accepted` (the inputs last answered for) that,
// put alone among the accepted ones, is refused with `message`; where none
// is (the inputs refuse only together), every changed one. None where
// `accepted` is not of these inputs.
std::vector<std::size_t> RefusedInputs(std::span<const std::string> inputs, std::span<const std::string> accepted,
                                       const std::string& message, const AnswerOfInputs& answer_of);

}  // namespace tovek::planner
