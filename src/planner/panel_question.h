// SPDX-License-Identifier: MIT
// A panel's question on the chosen model: its own inputs (the form's
// entries the page does not hold: the lead ones, such as a horizon or a
// goal, before the model's entries, and those after them, such as a
// target) among the model's entries, matched and answered as tovek-calc
// answers the same words, and, when refused, the inputs the refusal is
// about.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "planner/answer_shown.h"
#include "planner/calc_answer.h"
#include "questions/answer.h"
#include "questions/description.h"

namespace tovek::planner {

// The form of `question` on `model`, or none where the model has none.
const questions::Form* PanelForm(questions::Question question, questions::Model model);

// Where the page of `model` holds the entry named; none where it does not,
// as for an entry a panel asks for itself.
std::optional<std::size_t> PageIndexOf(questions::Model model, std::string_view name);

// The entries a panel asks for itself on `form`, in the order the form
// takes them: its lead, then those of its entries that are not the page's.
std::vector<questions::EntryWords> PanelInputs(const questions::Form& form);

// The words tovek-calc takes for `form`: its command, the lead inputs, the
// model's name where the form takes it, then each of its entries, the
// page's of that name or, where the page has none, the next input.
std::vector<std::string> PanelWords(const questions::Form& form, questions::Model model,
                                    std::span<const std::string> inputs, std::span<const std::string> entries);

struct PanelAsked {
  questions::Question question;
  questions::Model model;
  std::vector<std::string> inputs;    // PanelInputs' texts, "ever" included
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
