// SPDX-License-Identifier: MIT
// The sum of a history's figures as the decimals they are written in, so
// that a mean of exactly 0 (0.3 and three of −0.1) is told from the small
// mean their binary roundings leave.
#pragma once

#include <map>

#include "history/trade_figure.h"
#include "planning/exact_integer.h"

namespace tovek::history {

class DecimalSum {
 public:
  // One figure, exactly as it was written: significand × 10^exponent.
  void Add(const TradeDecimal& figure);

  // The sign of the sum: every figure of a column is in the column's one
  // unit, so the sign is that of the sum in 万円 too.
  [[nodiscard]] int Sign() const;

 private:
  // Significands summed by their power of ten: a figure is a few digits
  // whatever its exponent, and the powers are brought together once.
  std::map<int, planning::ExactInteger> by_power_;
};

}  // namespace tovek::history
