// SPDX-License-Identifier: MIT
#include "planner/planner_answers.h"

#include <string_view>
#include <variant>

#include "questions/request.h"
#include "render/render.h"

namespace tovek::planner {
namespace {

using questions::Answer;
using questions::Model;

// The words of a request as tovek-calc's command line gives them.
Answer Asked(std::vector<std::string_view> words, std::span<const std::string> entries,
             const AnswerContext& context) {
  for (const std::string& entry : entries) words.emplace_back(entry);
  auto matched = questions::MatchRequest(words, {}, questions::Source::Arguments);
  if (auto* usage = std::get_if<questions::UsageAnswer>(&matched)) return *usage;
  questions::Request& request = std::get<questions::Request>(matched);
  request.history_source = &context.histories;
  return questions::AnswerRequest(request, context.executor);
}

Answer PageAnswer(Model model, std::span<const std::string> entries, const AnswerContext& context) {
  return Asked({questions::ModelName(model)}, entries, context);
}

bool IsAnswer(const Answer& answer) {
  const std::string_view kind = render::KindName(answer);
  return kind == "bounds" || kind == "answer";
}

std::vector<std::size_t> RefusedEntries(Model model, std::span<const std::string> entries,
                                        std::span<const std::string> accepted, const std::string& message,
                                        const AnswerContext& context) {
  std::vector<std::size_t> refused;
  if (accepted.size() != entries.size()) return refused;
  std::vector<std::string> probe(accepted.begin(), accepted.end());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == accepted[i]) continue;
    probe[i] = entries[i];
    const Answer answer = PageAnswer(model, probe, context);
    if (!IsAnswer(answer) && render::Sentence(answer) == message) refused.push_back(i);
    probe[i] = accepted[i];
  }
  if (!refused.empty()) return refused;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] != accepted[i]) refused.push_back(i);
  }
  return refused;
}

Shown ShownOf(const Answer& answer) { return Shown{IsAnswer(answer), render::Sentence(answer), {}}; }

}  // namespace

Shown PageRuin(Model model, std::span<const std::string> entries, std::span<const std::string> accepted,
               const AnswerContext& context) {
  Shown shown = ShownOf(PageAnswer(model, entries, context));
  if (!shown.answered) shown.refused = RefusedEntries(model, entries, accepted, shown.sentence, context);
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
