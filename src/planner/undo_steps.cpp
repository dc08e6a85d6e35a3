// SPDX-License-Identifier: MIT
#include "planner/undo_steps.h"

#include <utility>

namespace tovek::planner {
namespace {

// The one kind of step that merges; the others keep QUndoCommand's -1.
constexpr int kTypingId = 1;

}  // namespace

InputsStep::InputsStep(const QString& text, PlannerInputs before, PlannerInputs after, std::uint64_t burst,
                       PutBack put_back)
    : before_(std::move(before)), after_(std::move(after)), burst_(burst), put_back_(std::move(put_back)) {
  setText(text);
}

void InputsStep::undo() { put_back_(before_); }

void InputsStep::redo() {
  if (!pushed_) {
    pushed_ = true;
    return;
  }
  put_back_(after_);
}

int InputsStep::id() const { return burst_ == 0 ? -1 : kTypingId; }

// A burst typed back to where it started is no step at all: QUndoStack
// drops the step made obsolete.
bool InputsStep::mergeWith(const QUndoCommand* other) {
  const auto* next = static_cast<const InputsStep*>(other);
  if (burst_ == 0 || next->burst_ != burst_) return false;
  after_ = next->after_;
  setObsolete(after_ == before_);
  return true;
}

}  // namespace tovek::planner
