// SPDX-License-Identifier: MIT
// A model's entry boxes, generated from the description's entries: each row
// the entry's label, its box, its unit, and the place for the page's
// message when it refuses the entry.
#pragma once

#include <QWidget>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "questions/description.h"

class QLabel;
class QLineEdit;

namespace tovek::planner {

class EntryForm final : public QWidget {
  Q_OBJECT

 public:
  explicit EntryForm(questions::Model model, QWidget* parent = nullptr);

  questions::Model Model() const { return model_; }
  std::size_t Count() const { return rows_.size(); }
  std::vector<std::string> Texts() const;
  // Fills the boxes in order, as many as there are texts; the rest keep
  // theirs. Says nothing of the change.
  void SetTexts(std::span<const std::string> texts);

  // The message beside each of `entries`, and none beside the others.
  void ShowRefusal(std::span<const std::size_t> entries, const QString& message);
  void ClearRefusals();

  QLineEdit* Box(std::size_t entry) const;
  QLabel* Refusal(std::size_t entry) const;

 signals:
  // The user changed an entry.
  void Edited();
  // The user typed in `box`, just before the Edited of the same key.
  void Typed(QLineEdit* box);

 private:
  struct Row {
    QLineEdit* box;
    QLabel* refusal;
  };
  questions::Model model_;
  std::vector<Row> rows_;
};

}  // namespace tovek::planner
