// SPDX-License-Identifier: MIT
// One entry's row, generated from the description's words: its label, its
// box, its unit, and the place for the message when the entry is refused,
// each named as a screen reader says it. A page's entries and a panel's
// own inputs are made by it alike.
#pragma once

#include "questions/description.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace tovek::planner {

// The label, unit and message columns; a panel's ever boxes stand between
// the unit and the message.
inline constexpr int kEntryLabelColumn = 0;
inline constexpr int kEntryBoxColumn = 1;
inline constexpr int kEntryUnitColumn = 2;

struct EntryRow {
  QLabel* label;
  QLineEdit* box;
  QLabel* unit;
  QLabel* refusal;
};

// The row of the entry, its box named as the entry is and its message
// after the box, labelled with the entry's words.
EntryRow NewEntryRow(const questions::EntryWords& words, QWidget* parent);

// The entry's label and unit, and what a screen reader says of the box and
// its message: a model may word the same input its own way.
void LabelEntryRow(const EntryRow& row, const questions::EntryWords& words);

// The row on `line` of `grid`, its message in `refusal_column`.
void AddEntryRow(QGridLayout& grid, int line, const EntryRow& row, int refusal_column);

}  // namespace tovek::planner
