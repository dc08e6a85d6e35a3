// SPDX-License-Identifier: MIT
// The sum of a history's figures as the decimals they are written in, so
// that a mean of exactly 0 (0.3 and three of −0.1) is told from the small
// mean their binary roundings leave.
#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "planning/exact_integer.h"

namespace tovek::history {

class DecimalSum {
 public:
  // One figure: its digits as the grammar of a figure allows them
  // ("1234.5", ".5", "3e-2"), without sign or separators.
  void Add(std::string_view digits, bool negative);

  // The sign of the sum, or nothing where a figure held more significant
  // digits than are kept exactly.
  [[nodiscard]] std::optional<int> Sign() const;

 private:
  // Mantissas summed by their power of ten: a figure is a few digits
  // whatever its exponent, and the powers are brought together once.
  std::map<int, planning::ExactInteger> by_power_;
  bool exact_ = true;
};

}  // namespace tovek::history
