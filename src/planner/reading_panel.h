// SPDX-License-Identifier: MIT
// An answer panel whose question a history answers too, read there as the
// 取引の記録 panel reads it: with its column, unit, encoding, filter and
// skipping, so that a broker's export of several columns answers here as
// it does there, and asked again when that reading changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "planner/answer_panel.h"
#include "planner/history_answers.h"

namespace tovek::planner {

class ReadingPanel final : public AnswerPanel {
  Q_OBJECT

 public:
  using ReadingOf = std::function<HistoryReading()>;

  // `reading`: how the history stands read, asked each time the panel asks.
  ReadingPanel(questions::Question question, const QString& title, std::vector<std::string> first_inputs,
               PanelContext context, ReadingOf reading, QWidget* parent = nullptr);

  // The history is read another way: on a history its answer is asked
  // again.
  void ReadingChanged();

 protected:
  PanelOptions Options() const override;

 private:
  ReadingOf reading_;
};

}  // namespace tovek::planner
