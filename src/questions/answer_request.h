// SPDX-License-Identifier: MIT
// The typed answer of a request, from its entry texts: its form's answer
// function, on the entries by name.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "planning/executor.h"
#include "questions/answer.h"
#include "questions/request.h"

namespace tovek::questions {

// The answer of any form but a sweep's; an exception of any kind becomes
// an ErrorAnswer, so that every request is answered. Nested work runs on
// `executor`; when its stop signal is set, questions::Stopped comes out
// instead of an answer.
Answer AnswerRequest(const Request& request, planning::Executor& executor);

// The same for a page's entry texts, as the window computes them.
Answer AnswerPage(Model model, std::span<const std::string> entries);

// Runs `answer`, turning any exception but Stopped into its ErrorAnswer.
Answer Catching(const std::function<Answer()>& answer, std::span<const std::string> entries);

}  // namespace tovek::questions
