// SPDX-License-Identifier: MIT
#include "planner/entry_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "planner/entry_row.h"
#include "planner/qt_text.h"

namespace tovek::planner {
namespace {

// The page's messages stand beside the units.
constexpr int kRefusalColumn = kEntryUnitColumn + 1;

}  // namespace

// Row i of the grid and rows_[i] both stand for the i-th entry of PageEntries, so an index given
// to SetTexts, ShowRefusal, Box or Refusal counts in the page's order.
EntryForm::EntryForm(questions::Model model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName(FromView(questions::ModelName(model)));
  auto* grid = new QGridLayout(this);
  grid->setColumnStretch(kRefusalColumn, 1);
  int line = 0;
  for (const questions::EntryWords& entry : questions::PageEntries(model)) {
    const EntryRow row = NewEntryRow(entry, this);
    QLineEdit* box = row.box;
    AddEntryRow(*grid, line, row, kRefusalColumn);
    // textEdited comes from the user's typing and not from setText, which is why SetTexts can fill
    // the boxes without either signal going out.
    connect(box, &QLineEdit::textEdited, this, [this, box] {
      emit Typed(box);
      emit Edited();
    });
    rows_.push_back({box, row.refusal});
    ++line;
  }
  // The empty row after the last entry takes the spare height, so the entries stay packed at the
  // top.
  grid->setRowStretch(line, 1);
}

std::vector<std::string> EntryForm::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(rows_.size());
  for (const Row& row : rows_) texts.push_back(row.box->text().toStdString());
  return texts;
}

void EntryForm::SetTexts(std::span<const std::string> texts) {
  for (std::size_t i = 0; i < texts.size() && i < rows_.size(); ++i) {
    rows_[i].box->setText(QString::fromStdString(texts[i]));
  }
}

void EntryForm::ShowRefusal(std::span<const std::size_t> entries, const QString& message) {
  ClearRefusals();
  for (const std::size_t entry : entries) {
    // An index past the last row is passed over here, whereas Box and Refusal throw
    // std::out_of_range for one.
    if (entry < rows_.size()) rows_[entry].refusal->setText(message);
  }
}

void EntryForm::ClearRefusals() {
  for (const Row& row : rows_) row.refusal->clear();
}

QLineEdit* EntryForm::Box(std::size_t entry) const { return rows_.at(entry).box; }
QLabel* EntryForm::Refusal(std::size_t entry) const { return rows_.at(entry).refusal; }

}  // namespace tovek::planner
