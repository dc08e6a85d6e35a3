// SPDX-License-Identifier: MIT
#include "history/whole_yen.h"

#include <algorithm>
#include <cmath>

namespace tovek::history {

// A value counts as whole yen when its nearest yen count, divided back, gives the same Extended:
// 0.5 passes as 5000, while 0.00015 rounds to 2 and fails.
std::optional<std::int64_t> WholeYen(Extended value) {
  const Extended yen = std::nearbyint(value * kYenPerManYen);
  // Negated so that NaN, which compares false, is refused too.
  if (!(std::fabs(yen) <= static_cast<Extended>(kMostLatticeSpan) * kYenPerManYen)) return std::nullopt;
  if (yen / kYenPerManYen != value) return std::nullopt;
  return static_cast<std::int64_t>(yen);
}

bool AllWholeYen(std::span<const Extended> values, Extended capital) {
  const auto whole = [](Extended value) {
    const Extended yen = std::nearbyint(value * kYenPerManYen);
    // Infinity divided back equals itself, so it needs its own test.
    return std::isfinite(yen) && yen / kYenPerManYen == value;
  };
  return std::all_of(values.begin(), values.end(), whole) && whole(capital);
}

}  // namespace tovek::history
