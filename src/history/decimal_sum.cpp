// SPDX-License-Identifier: MIT
#include "history/decimal_sum.h"

namespace tovek::history {

void DecimalSum::Add(const TradeDecimal& figure) {
  if (figure.significand == 0) return;  // a zero adds nothing, whatever its exponent
  by_power_[figure.exponent] += planning::ExactInteger(figure.significand);
}

int DecimalSum::Sign() const {
  if (by_power_.empty()) return 0;
  // From the largest power down, each sum times 10 to its distance from
  // the next: Horner's rule over the powers.
  planning::ExactInteger total = 0;
  int previous = by_power_.rbegin()->first;
  for (auto it = by_power_.rbegin(); it != by_power_.rend(); ++it) {
    total *= boost::multiprecision::pow(planning::ExactInteger(10), static_cast<unsigned>(previous - it->first));
    total += it->second;
    previous = it->first;
  }
  return total > 0 ? 1 : (total < 0 ? -1 : 0);
}

}  // namespace tovek::history
