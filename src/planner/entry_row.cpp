// SPDX-License-Identifier: MIT
#include "planner/entry_row.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <string_view>

#include "planner/qt_text.h"
#include "planner/refusal_colour.h"

namespace tovek::planner {
namespace {

// Room for a figure of a dozen digits, and for the page's messages on one
// line or two, at the window's font.
int FullWidthChars(const QWidget& widget, int count) {
  return widget.fontMetrics().horizontalAdvance(QString(count, QChar(0x5B57)));
}

}  // namespace

EntryRow NewEntryRow(const questions::EntryWords& words, QWidget* parent) {
  const EntryRow row{new QLabel(parent), new QLineEdit(parent), new QLabel(parent), new QLabel(parent)};
  row.box->setObjectName(FromView(words.name));
  row.box->setMinimumWidth(FullWidthChars(*row.box, 7));
  row.label->setBuddy(row.box);
  row.refusal->setObjectName(FromView(words.name) + QStringLiteral("_refusal"));
  // A screen reader reads a label's text as its name: the message is the
  // name, what it is the description, and the entry its buddy.
  row.refusal->setBuddy(row.box);
  row.refusal->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ShowAsRefusal(*row.refusal);
  row.refusal->setWordWrap(true);
  row.refusal->setMinimumWidth(FullWidthChars(*row.refusal, 14));
  LabelEntryRow(row, words);
  return row;
}

void LabelEntryRow(const EntryRow& row, const questions::EntryWords& words) {
  row.label->setText(FromView(words.label));
  row.unit->setText(FromView(words.unit));
  row.box->setAccessibleName(row.label->text());
  row.box->setAccessibleDescription(row.unit->text());
  row.refusal->setAccessibleDescription(row.label->text() + QStringLiteral("の注意"));
}

void AddEntryRow(QGridLayout& grid, int line, const EntryRow& row, int refusal_column) {
  grid.addWidget(row.label, line, kEntryLabelColumn, Qt::AlignRight);
  grid.addWidget(row.box, line, kEntryBoxColumn);
  grid.addWidget(row.unit, line, kEntryUnitColumn);
  grid.addWidget(row.refusal, line, refusal_column);
}

}  // namespace tovek::planner
