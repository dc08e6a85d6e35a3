// SPDX-License-Identifier: MIT
#include "questions/entries.h"

#include <algorithm>
#include <stdexcept>

#include "ruin/entry_grammar.h"

namespace tovek::questions {

// Looks up a form's typed texts by entry name and turns them into numbers on demand. The numeric
// accessors go through IndexOf, which checks the kind and records the asking, then NumberAt, which
// parses a text once and keeps the result. Both records change inside const methods without a
// lock, so threads must not share one object unguarded. The constructor rejects a text count that
// differs from the form's or exceeds the fixed number cache, which the later unchecked indexing
// relies on.
Entries::Entries(const Form& form, std::span<const std::string> texts) : form_(&form), texts_(texts) {
  if (texts.size() != form.lead.size() + form.entries.size() || texts.size() > kMostEntries) {
    throw std::logic_error("the entries do not match their form " + std::string(form.command));
  }
}

// With one lead entry HORIZON and entries HISTORY and CAPITAL, i = 2 gives entries[1], CAPITAL.
const EntryWords& Entries::WordsAt(std::size_t i) const {
  return i < form_->lead.size() ? form_->lead[i] : form_->entries[i - form_->lead.size()];
}

std::size_t Entries::IndexOf(std::string_view name, std::initializer_list<EntryRange> kinds) const {
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    const EntryWords& words = WordsAt(i);
    if (words.name != name) continue;
    // A wrong kind leaves the loop for the throw below, before the entry is marked as asked; an
    // empty `kinds` accepts any kind.
    if (kinds.size() > 0 && std::ranges::find(kinds, words.kind.range) == kinds.end()) break;
    asked_ |= std::uint64_t{1} << i;
    return i;
  }
  throw std::logic_error(std::string(form_->command) + " " + std::string(ModelName(form_->model)) +
                         " has no entry " + std::string(name) + " of the kind asked for");
}

Extended Entries::NumberAt(std::size_t i) const {
  // A parse that throws leaves the slot empty, so asking again parses again.
  if (!numbers_[i]) numbers_[i] = ParseEntryNumber(texts_[i]);
  return *numbers_[i];
}

const std::string& Entries::Text(std::string_view name) const { return texts_[IndexOf(name, {})]; }

Extended Entries::Percent(std::string_view name) const {
  return NumberAt(IndexOf(name, {EntryRange::Percent, EntryRange::StakePercent}));
}

Extended Entries::Amount(std::string_view name) const { return NumberAt(IndexOf(name, {EntryRange::Amount})); }

Extended Entries::Capital(std::string_view name) const { return NumberAt(IndexOf(name, {EntryRange::Capital})); }

Extended Entries::Threshold(std::string_view name) const {
  return NumberAt(IndexOf(name, {EntryRange::Threshold}));
}

// A horizon that may be "ever" is a count once it is known not to be.
Extended Entries::Count(std::string_view name) const {
  return NumberAt(IndexOf(name, {EntryRange::Count, EntryRange::HorizonOrEver}));
}

Horizon Entries::HorizonOf(std::string_view name) const {
  const std::size_t i = IndexOf(name, {EntryRange::HorizonOrEver});
  // The word is caught before NumberAt, which would hand it to the number parser.
  if (texts_[i] == "ever") return {true, 0};
  return {false, NumberAt(i)};
}

const std::string& Entries::History(std::string_view name) const {
  return texts_[IndexOf(name, {EntryRange::HistoryFile})];
}

Extended Entries::Number(std::string_view name) const {
  return NumberAt(IndexOf(name, {EntryRange::Percent, EntryRange::StakePercent, EntryRange::Amount,
                                 EntryRange::Capital, EntryRange::Threshold, EntryRange::Count}));
}

void Entries::ReadInOrder() const {
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    const EntryRange range = WordsAt(i).kind.range;
    if (range == EntryRange::HistoryFile || (range == EntryRange::HorizonOrEver && texts_[i] == "ever")) continue;
    // Goes by position, not through IndexOf, so reading ahead marks no entry as asked.
    NumberAt(i);
  }
}

std::optional<RefusalAnswer> Entries::Refused(std::initializer_list<std::string_view> names) const {
  for (const std::string_view name : names) {
    const std::size_t i = IndexOf(name, {});
    const EntryKind& kind = WordsAt(i).kind;
    if (kind.range == EntryRange::HistoryFile) continue;
    if (kind.range == EntryRange::HorizonOrEver && texts_[i] == "ever") continue;
    // Looking up CAPITAL marks it as asked too, and throws if the form has a threshold but no
    // capital; other kinds pass 0.
    const Extended capital = kind.range == EntryRange::Threshold ? NumberAt(IndexOf("CAPITAL", {})) : 0;
    if (!InEntryRange(kind.range, NumberAt(i), capital)) return RefusalAnswer{std::string(kind.refusal)};
  }
  return std::nullopt;
}

}  // namespace tovek::questions
