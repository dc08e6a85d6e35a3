// SPDX-License-Identifier: MIT
// What one calculation returns: the bracket of the ruin probability, or the
// refusal of an entry that is out of range.
#pragma once

#include <string_view>
#include <variant>

#include "ruin/extended.h"

namespace tovek {

// Lower％ < probability of ruin ≤ Upper％, with 0 ≤ Lower ≤ Upper ≤ 100.
struct RuinBounds {
  Extended Lower;
  Extended Upper;
};

// One of the fixed messages of a page; refusals are ordinary results,
// never exceptions.
struct RuinRefusal {
  std::string_view Message;
};

class RuinOutcome {
 public:
  RuinOutcome(RuinBounds bounds) : value_(bounds) {}     // NOLINT: implicit by design
  RuinOutcome(RuinRefusal refusal) : value_(refusal) {}  // NOLINT: implicit by design

  bool IsBounds() const { return std::holds_alternative<RuinBounds>(value_); }
  bool IsRefusal() const { return !IsBounds(); }

  // Only valid when IsBounds().
  const RuinBounds& Bounds() const { return std::get<RuinBounds>(value_); }
  // Only valid when IsRefusal().
  std::string_view RefusalMessage() const { return std::get<RuinRefusal>(value_).Message; }

 private:
  std::variant<RuinBounds, RuinRefusal> value_;
};

}  // namespace tovek
