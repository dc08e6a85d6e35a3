// SPDX-License-Identifier: MIT
#include "planner/calc_answer.h"

#include <variant>

#include "questions/answer_request.h"
#include "questions/request.h"

namespace tovek::planner {

// Turns words and named options into a matched request and has it answered on the caller's
// executor; words that do not match return their usage before anything is computed. The overload
// for strings only makes views of them and forwards here.
questions::Answer CalcAnswer(std::span<const std::string_view> words, const PanelOptions& options,
                             const AnswerContext& context) {
  std::vector<questions::GivenOption> given;
  for (const auto& [name, value] : options) given.push_back({questions::FindOption(name), value});
  auto matched = questions::MatchRequest(words, given, questions::Source::Arguments);
  if (auto* usage = std::get_if<questions::UsageAnswer>(&matched)) return *usage;
  questions::Request& request = std::get<questions::Request>(matched);
  // The request keeps only a pointer, so the context's histories must stay alive until
  // AnswerRequest returns.
  request.history_source = &context.histories;
  return questions::AnswerRequest(request, context.executor);
}

questions::Answer CalcAnswer(std::span<const std::string> words, const PanelOptions& options,
                             const AnswerContext& context) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  return CalcAnswer(views, options, context);
}

}  // namespace tovek::planner
