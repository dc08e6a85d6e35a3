// SPDX-License-Identifier: MIT
// The median and the 95th percentile of the largest drawdown within a
// number of bets, as proven brackets, from the exact drawdown program.
#pragma once

#include <cstdint>

#include "planning/drawdown_exact.h"
#include "planning/drawdown_walk.h"
#include "ruin/extended.h"

namespace tovek::planning {

// The largest x with P(largest drawdown ≥ x) ≥ the level lies in
// [lower, upper], in 万円 or ％ of the peak. On a lattice both are values
// the drawdown takes, and equal when the quantile is found exactly;
// otherwise the search ends once they lie within 10^-4 of each other.
struct QuantileBracket {
  Extended lower;
  Extended upper;
};

struct LargestDrawdown {
  QuantileBracket median;  // level 50 ％
  QuantileBracket p95;     // level 5 ％: exceeded by one path in twenty
  std::uint64_t work;      // state updates, over every depth tried
  bool work_ran_out;       // a quantile's search stopped for want of work
};

// Each depth tried is one run of DrawdownWithin, stopped once its Lower
// reaches the level; each quantile may spend the settings' work.
LargestDrawdown LargestDrawdownWithin(const DrawdownWalk& walk, const DrawdownSettings& settings);

}  // namespace tovek::planning
