// SPDX-License-Identifier: MIT
// The probability of ruin within a number of bets, exactly: a dynamic
// program over the walk's states, with a proven bracket.
#pragma once

#include <cstdint>
#include <vector>

#include "planning/ruin_line.h"
#include "ruin/extended.h"
#include "ruin/ruin_walk.h"

namespace tovek::planning {

struct ExactSettings {
  std::uint64_t horizon = 1000;
  // The most state updates the program may make; when they run out, the
  // bracket reached so far is the answer, for the bets done.
  std::uint64_t work = 2'000'000'000;
};

// Lower < P(ruin within the horizon) ≤ Upper, in ％, proven:
// Lower is the ruined mass less the bound on its rounding; Upper adds the
// rounding, the mass of the states dropped as negligible (each counted as
// ruined), the bound x^height of the states set aside as safe, and, when
// the work ran out, the mass still alive, each state at that bound too.
struct ExactResult {
  Extended lower;      // ％
  Extended upper;      // ％
  std::uint64_t bets;  // the bets computed: the horizon, or fewer when the work ran out
  std::uint64_t work;  // state updates made
  std::uint64_t widest;  // the most live states at once
  Extended dropped;    // mass counted as ruined because it was negligible, as a fraction
  Extended set_aside;  // the bound on the ruin of the states set aside as safe, as a fraction
  Extended rounding;   // the bound on the rounding of the sums, as a fraction
};

// The most points a curve holds, one for each bet.
inline constexpr std::size_t kMostCurvePoints = 1'000'000;

// The bracket of ruin within t bets, for one t, in ％.
struct CurvePoint {
  std::uint64_t bets;
  Extended lower;
  Extended upper;
};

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
