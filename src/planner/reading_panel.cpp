// SPDX-License-Identifier: MIT
#include "planner/reading_panel.h"

#include <utility>

namespace tovek::planner {

ReadingPanel::ReadingPanel(questions::Question question, const QString& title, std::vector<std::string> first_inputs,
                           PanelContext context, ReadingOf reading, QWidget* parent)
    : AnswerPanel(question, title, std::move(first_inputs), context, parent), reading_(std::move(reading)) {}

void ReadingPanel::EntriesEdited(questions::Model model, std::vector<std::string> entries) {
  on_model_ = model;
  entries_ = entries;
  AnswerPanel::EntriesEdited(model, std::move(entries));
}

void ReadingPanel::ReadingChanged() {
  if (on_model_ == questions::Model::History) AnswerPanel::EntriesEdited(on_model_, entries_);
}

PanelOptions ReadingPanel::Options() const {
  if (on_model_ != questions::Model::History) return {};
  return ReadingOptions(reading_());
}

}  // namespace tovek::planner
