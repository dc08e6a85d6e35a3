// SPDX-License-Identifier: MIT
// What a panel shows of an answer: the one renderer's sentence, and
// whether it answers or is the page's message.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "questions/answer.h"

namespace tovek::planner {

struct Shown {
  bool answered = false;
  std::string sentence;                 // the answer, or the page's message
  std::vector<std::size_t> refused;     // the entries the message is about
};

// Whether the answer is one, as tovek-calc's kinds tell: a bracket or any
// other answer, not a refusal, an error or a usage.
bool IsAnswer(const questions::Answer& answer);

// The answer's sentence, about no entry in particular.
Shown ShownOf(const questions::Answer& answer);

}  // namespace tovek::planner
