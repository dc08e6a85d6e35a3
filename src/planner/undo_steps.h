// SPDX-License-Identifier: MIT
// The planner's inputs as one value, and one step of the window's undo: the
// inputs as they stood before and after one change. A step keeps whole
// inputs rather than the keys typed, so that putting one back is the same
// act as opening the window on them, whatever the change was.
#pragma once

#include <QUndoCommand>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "questions/description.h"

namespace tovek::planner {

struct PlannerInputs {
  questions::Model model = questions::Model::FixedAmount;
  // Every model's entries, the hidden forms' too: a model switch undone
  // brings back the form as it was left.
  std::array<std::vector<std::string>, 3> entries;
  // Each answer panel's own inputs, as AnswerPanel::InputTexts gives them.
  std::vector<std::vector<std::string>> panel_inputs;
  bool operator==(const PlannerInputs&) const = default;
};

class InputsStep final : public QUndoCommand {
 public:
  using PutBack = std::function<void(const PlannerInputs&)>;

  // `burst`: the burst of typing the step belongs to, 0 for a change that
  // is a step of its own. Steps of one burst merge into one.
  InputsStep(const QString& text, PlannerInputs before, PlannerInputs after, std::uint64_t burst, PutBack put_back);

  void undo() override;
  void redo() override;
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

  const PlannerInputs& Before() const { return before_; }
  const PlannerInputs& After() const { return after_; }

 private:
  PlannerInputs before_;
  PlannerInputs after_;
  std::uint64_t burst_;
  PutBack put_back_;
  // QUndoStack redoes a step as it is pushed; its inputs already stand.
  bool pushed_ = false;
};

}  // namespace tovek::planner
