// SPDX-License-Identifier: MIT
// The probability of ruin within a number of bets, exactly: a dynamic
// program over the walk's states, with a proven bracket.
#pragma once

#include <cstdint>
#include <vector>

#include "planning/exact_result.h"
#include "planning/ruin_line.h"
#include "ruin/extended.h"
#include "ruin/ruin_walk.h"

namespace tovek::planning {

// After a wins and b losses (t = a + b bets) the walk is ruined when `line`
// says so, decided exactly; it wins a bet with the page's p. States are
// (t, a). A state whose mass is below 10^-30 is dropped; one so high that
// x^height, with a proven upper bound x of the ruin base, is below 10^-30
// is set aside. Both are counted in Upper.
ExactResult RuinWithinExactly(const RuinWalk& walk, const RuinLine& line, const ExactSettings& settings);

// The same, with the bracket of ruin within t bets for every t from 1 to
// the bets computed: the curve comes free from the same program.
struct ExactCurve {
  ExactResult result;
  std::vector<CurvePoint> points;
};
ExactCurve RuinCurveExactly(const RuinWalk& walk, const RuinLine& line, const ExactSettings& settings);

// The median count of bets until ruin among the paths ruined within the
// curve's last t: the first t whose bracket may reach half of the last, and
// the first whose bracket surely does.
struct MedianBets {
  std::uint64_t earliest;
  std::uint64_t latest;
};
MedianBets MedianBetsToRuin(const std::vector<CurvePoint>& points);

}  // namespace tovek::planning
