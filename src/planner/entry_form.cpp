// SPDX-License-Identifier: MIT
#include "planner/entry_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "planner/refusal_colour.h"

namespace tovek::planner {
namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

enum Column { kLabel, kBox, kUnit, kRefusal };

// Room for a figure of a dozen digits, and for the page's messages on one
// line or two, at the window's font.
int FullWidthChars(const QWidget& widget, int count) {
  return widget.fontMetrics().horizontalAdvance(QString(count, QChar(0x5B57)));
}

}  // namespace

EntryForm::EntryForm(questions::Model model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName(FromView(questions::ModelName(model)));
  auto* grid = new QGridLayout(this);
  grid->setColumnStretch(kRefusal, 1);
  int line = 0;
  for (const questions::EntryWords& entry : questions::PageEntries(model)) {
    auto* label = new QLabel(FromView(entry.label), this);
    auto* box = new QLineEdit(this);
    box->setObjectName(FromView(entry.name));
    box->setAccessibleName(label->text());
    box->setMinimumWidth(FullWidthChars(*box, 7));
    label->setBuddy(box);
    auto* unit = new QLabel(FromView(entry.unit), this);
    box->setAccessibleDescription(unit->text());
    auto* refusal = new QLabel(this);
    refusal->setObjectName(FromView(entry.name) + QStringLiteral("_refusal"));
    // A screen reader reads a label's text as its name: the message is the
    // name, what it is the description, and the entry its buddy.
    refusal->setAccessibleDescription(label->text() + QStringLiteral("の注意"));
    refusal->setBuddy(box);
    refusal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ShowAsRefusal(*refusal);
    refusal->setWordWrap(true);
    refusal->setMinimumWidth(FullWidthChars(*refusal, 14));
    grid->addWidget(label, line, kLabel, Qt::AlignRight);
    grid->addWidget(box, line, kBox);
    grid->addWidget(unit, line, kUnit);
    grid->addWidget(refusal, line, kRefusal);
    connect(box, &QLineEdit::textEdited, this, [this, box] {
      emit Typed(box);
      emit Edited();
    });
    rows_.push_back({box, refusal});
    ++line;
  }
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
    if (entry < rows_.size()) rows_[entry].refusal->setText(message);
  }
}

void EntryForm::ClearRefusals() {
  for (const Row& row : rows_) row.refusal->clear();
}

QLineEdit* EntryForm::Box(std::size_t entry) const { return rows_.at(entry).box; }
QLabel* EntryForm::Refusal(std::size_t entry) const { return rows_.at(entry).refusal; }

}  // namespace tovek::planner
