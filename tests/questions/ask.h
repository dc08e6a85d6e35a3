// SPDX-License-Identifier: MIT
// A request as its words, answered in-process on the calling thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "planning/executor.h"
#include "questions/answer_request.h"
#include "questions/request.h"
#include "questions/test_history_files.h"
#include "render/render.h"

namespace tovek::questions {

// Matching and answering are separate steps: the words and options must first form a request, and
// only then is anything computed.
inline Answer Ask(const std::vector<std::string_view>& words, const std::vector<GivenOption>& options = {}) {
  const auto matched = MatchRequest(words, options, Source::Arguments);
  // Three entries for capital fixed-amount, which takes four, end here as a usage answer; past
  // this line the std::get cannot throw.
  if (const auto* usage = std::get_if<UsageAnswer>(&matched)) return *usage;
  Request request = std::get<Request>(matched);
  request.history_source = &TestHistories();
  planning::SerialExecutor serial;
  return AnswerRequest(request, serial);
}

// Without a value the option is a bare flag, as in Option("json"); a number is passed as text,
// "5".
inline GivenOption Option(std::string_view name, std::optional<std::string> value = std::nullopt) {
  return {FindOption(name), std::move(value)};
}

}  // namespace tovek::questions
