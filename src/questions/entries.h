// SPDX-License-Identifier: MIT
// A form's entries by name, typed by their kind: what an answer function
// reads instead of positions, so that reordering a form's entries cannot
// swap its arguments. Asking for a name the form lacks, or for an entry
// as another kind, is a fault of the description, which a test that
// answers every form finds.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "questions/answer.h"
#include "questions/description.h"
#include "ruin/extended.h"

namespace tovek::questions {

// A horizon entry: "ever", or a number of bets as typed, tested later.
struct Horizon {
  bool ever;
  Extended bets;
};

class Entries {
 public:
  // `texts` are the form's lead entries, then its others, as matched; they
  // must outlive the view.
  Entries(const Form& form, std::span<const std::string> texts);

  // The text typed for the entry, whatever its kind.
  const std::string& Text(std::string_view name) const;
  // The entry read as a number, the first time it is asked for: a text
  // that is not one raises the entry grammar's error then.
  Extended Percent(std::string_view name) const;
  Extended Amount(std::string_view name) const;
  Extended Capital(std::string_view name) const;
  Extended Threshold(std::string_view name) const;
  Extended Count(std::string_view name) const;
  Horizon HorizonOf(std::string_view name) const;
  const std::string& History(std::string_view name) const;
  // A number whose kind differs between a command's forms: drawdown's is
  // an amount on one page and a percent on the other.
  Extended Number(std::string_view name) const;

  // Every entry that is a number read, in the form's order, so that the
  // first text that is not a number is the one named, before any range is
  // tested.
  void ReadInOrder() const;

  // The refusal of the first of `names` outside its kind's range, tested
  // in that order; a threshold is tested against CAPITAL. Each is read as
  // a number first, if it was not yet.
  std::optional<RefusalAnswer> Refused(std::initializer_list<std::string_view> names) const;

  const Form& FormOf() const { return *form_; }
  // One bit for each entry asked for, in the form's order: lead, then the
  // others.
  std::uint64_t Asked() const { return asked_; }

 private:
  static constexpr std::size_t kMostEntries = 8;
  std::size_t IndexOf(std::string_view name, std::initializer_list<EntryRange> kinds) const;
  Extended NumberAt(std::size_t i) const;
  const EntryWords& WordsAt(std::size_t i) const;

  const Form* form_;
  std::span<const std::string> texts_;
  mutable std::array<std::optional<Extended>, kMostEntries> numbers_{};
  mutable std::uint64_t asked_ = 0;
};

}  // namespace tovek::questions
