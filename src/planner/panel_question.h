// SPDX-License-Identifier: MIT
// A panel's question on the chosen model: its own inputs (the form's lead
// entries, such as a horizon or a goal) before the model's entries, matched
// and answered as tovek-calc answers the same words, and, when refused, the
// inputs the refusal is about.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "planner/planner_answers.h"
#include "questions/answer.h"
#include "questions/description.h"

namespace tovek::planner {

// The form of `question` on `model`, or none where the model has none.
const questions::Form* PanelForm(questions::Question question, questions::Model model);

// Options as tovek-calc takes them, by name; a flag's value is none.
using PanelOptions = std::vector<std::pair<std::string_view, std::optional<std::string>>>;

struct PanelAsked {
  questions::Question question;
  questions::Model model;
  std::vector<std::string> inputs;    // the lead entries, "ever" included
  std::vector<std::string> accepted;  // the inputs last answered for
  std::vector<std::string> entries;   // the model's
  // Options as tovek-calc takes them, such as a curve's points.
  PanelOptions options;
};

struct PanelAnswer {
  // The sentence, or the message; `refused` are indices of inputs.
  Shown shown;
  // The typed answer, where answered.
  std::optional<questions::Answer> answer;
  // The model's entries are refused: their message stands beside them, and
  // the panel's inputs are not to blame.
  bool page_refused = false;
};

PanelAnswer AskPanel(const PanelAsked& asked, const AnswerContext& context);

}  // namespace tovek::planner
