// SPDX-License-Identifier: MIT
#include "planner/refused_inputs.h"

#include "planner/answer_shown.h"
#include "render/render.h"

namespace tovek::planner {

std::vector<std::size_t> RefusedInputs(std::span<const std::string> inputs, std::span<const std::string> accepted,
                                       const std::string& message, const AnswerOfInputs& answer_of) {
  std::vector<std::size_t> refused;
  // Both lists are read at the same i below, so equal sizes keep accepted[i] in range.
  if (accepted.size() != inputs.size()) return refused;
  std::vector<std::string> probe(accepted.begin(), accepted.end());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (inputs[i] == accepted[i]) continue;
    // With accepted {60, 10} and inputs {x, 20}, the probes are {x, 10} and then {60, 20}.
    probe[i] = inputs[i];
    const questions::Answer answer = answer_of(probe);
    if (!IsAnswer(answer) && render::Sentence(answer) == message) refused.push_back(i);
    // Put back, so that the next changed input is again tried alone.
    probe[i] = accepted[i];
  }
  if (!refused.empty()) return refused;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (inputs[i] != accepted[i]) refused.push_back(i);
  }
  return refused;
}

}  // namespace tovek::planner
