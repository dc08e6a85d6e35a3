// SPDX-License-Identifier: MIT
#include "planner/answer_shown.h"

#include <string_view>

#include "render/render.h"

namespace tovek::planner {

// Tells answers from messages by the renderer's kind name, and pairs that verdict with the
// renderer's sentence and no refused entries.
bool IsAnswer(const questions::Answer& answer) {
  const std::string_view kind = render::KindName(answer);
  return kind == "bounds" || kind == "answer";
}

Shown ShownOf(const questions::Answer& answer) { return Shown{IsAnswer(answer), render::Sentence(answer), {}}; }

}  // namespace tovek::planner
