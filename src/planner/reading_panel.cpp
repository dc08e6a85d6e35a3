// SPDX-License-Identifier: MIT
#include "planner/reading_panel.h"

#include <utility>

namespace tovek::planner {

ReadingPanel::ReadingPanel(questions::Question question, const QString& title, std::vector<std::string> first_inputs,
                           PanelContext context, ReadingOf reading, QWidget* parent)
    : AnswerPanel(question, title, std::move(first_inputs), context, parent), reading_(std::move(reading)) {}

void ReadingPanel::ReadingChanged() {
  // Under any other model Options leaves the reading out, so a change to it cannot alter the
  // answer.
  if (AskedModel() == questions::Model::History) EntriesEdited(AskedModel(), AskedEntries());
}

PanelOptions ReadingPanel::Options() const {
  // reading_ is called only past this line, so it must be callable whenever the model is History.
  if (AskedModel() != questions::Model::History) return {};
  return ReadingOptions(reading_());
}

}  // namespace tovek::planner
