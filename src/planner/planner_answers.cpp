// SPDX-License-Identifier: MIT
#include "planner/planner_answers.h"

#include <string_view>
#include <variant>
#include <vector>

#include "planner/refused_inputs.h"

namespace tovek::planner {
namespace {

using questions::Answer;
using questions::Model;

// The words of a request as tovek-calc's command line gives them.
Answer Asked(std::vector<std::string_view> words, std::span<const std::string> entries,
             const AnswerContext& context) {
  for (const std::string& entry : entries) words.emplace_back(entry);
  return CalcAnswer(words, {}, context);
}

Answer PageAnswer(Model model, std::span<const std::string> entries, const AnswerContext& context) {
  return Asked({questions::ModelName(model)}, entries, context);
}

}  // namespace

Shown PageRuin(Model model, std::span<const std::string> entries, std::span<const std::string> accepted,
               const AnswerContext& context) {
  Shown shown = ShownOf(PageAnswer(model, entries, context));
  if (!shown.answered) {
    shown.refused = RefusedInputs(entries, accepted, shown.sentence, [&](std::span<const std::string> probe) {
      return PageAnswer(model, probe, context);
    });
  }
  return shown;
}

bool HasTrueRuin(Model model) { return model != Model::History; }

Shown TrueRuin(Model model, std::span<const std::string> entries, const AnswerContext& context) {
  // Ruin within one bet is one step of the exact program, and its answer
  // carries the true bracket of ruin ever beside it.
  const Answer answer = Asked({"within", "1", questions::ModelName(model)}, entries, context);
  if (const auto* within = std::get_if<questions::WithinExactAnswer>(&answer)) {
    return ShownOf(questions::BracketAnswer{within->true_ever});
  }
  return ShownOf(answer);
}

}  // namespace tovek::planner
