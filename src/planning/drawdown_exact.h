// SPDX-License-Identifier: MIT
// The probability of a drawdown from the running peak within a number of
// bets, exactly: a dynamic program over the distance from the peak, with a
// proven bracket.
#pragma once

#include <cstdint>
#include <optional>

#include "planning/drawdown_walk.h"
#include "numeric/stop_signal.h"
#include "ruin/extended.h"

namespace tovek::planning {

struct DrawdownSettings {
  std::uint64_t horizon = 1000;
  // The most state updates; when they run out, the bracket reached so far
  // is the answer, with every mass still alive counted in Upper.
  std::uint64_t work = 2'000'000'000;
  // Where it is set, the program ends by Stopped.
  const numeric::StopSignal* stop = nullptr;
};

// The drawdown asked about. On a lattice the distance from the peak is a
// whole number of units, and a drawdown of `depth` is one of at least
// `units` of them.
struct DrawdownDepth {
  Extended depth;       // on the walk's scale
  std::uint64_t units;  // on a lattice
  // The depth exactly, on the scale of the walk's terms; nothing for a
  // depth computed on the fixed-ratio walk's scale, decided on its
  // extended reals.
  std::optional<LineTerm> term;
};
DrawdownDepth DepthAsked(const DrawdownWalk& walk, Extended depth);
// A drawdown as typed: `term` is `depth` exactly, on the scale of the
// walk's terms (DepthTermOfDrawdown).
DrawdownDepth DepthAsked(const DrawdownWalk& walk, Extended depth, const LineTerm& term);

// The lines of a drawdown, on the walk's terms where the depth has one:
// Ruined(j, i) of a new peak, i·rise ≥ j·step; Ruined(i, j) of the drawdown
// reached, j·step ≥ i·rise + depth; Ruined(b, a) of a peak the depth above
// ruin, a·rise + C ≥ b·step + depth.
struct DrawdownLines {
  RuinLine peak;
  RuinLine reached;
  RuinLine deep;
};
DrawdownLines LinesOf(const DrawdownWalk& walk, const DrawdownDepth& depth);
// The depth of `units` units of a lattice walk.
DrawdownDepth DepthOfUnits(const DrawdownWalk& walk, std::uint64_t units);

// Lower < P(a drawdown of the depth within the horizon) ≤ Upper, in ％,
// proven: the walk stops at ruin, and a drawdown counts when it comes
// first or with the ruin.
struct DrawdownResult {
  Extended lower;        // ％
  Extended upper;        // ％
  Extended ruined_first; // ％, at most: ruin before any drawdown of the depth
  std::uint64_t bets;    // the bets computed
  std::uint64_t work;    // state updates made
  std::uint64_t widest;  // the most live states at once
  Extended dropped;      // negligible mass counted in Upper, as a fraction
  Extended rounding;     // the bound on the rounding of the sums, as a fraction
};

// After i wins and j losses since the last peak the walk has fallen
// j·step − i·rise below it. On a lattice the states are the whole units of
// that fall; otherwise the pairs (i, j), each decided exactly on the
// page's numbers: a lifting of the same chain, finite after the negligible
// mass (below 10^-30) is dropped. While the peak stands so low that ruin
// may come before the drawdown, the walk is followed from its start, as
// the goal before ruin is. With `stop_at` the program ends as soon as
// Lower reaches that ％.
DrawdownResult DrawdownWithin(const DrawdownWalk& walk, const DrawdownDepth& depth,
                              const DrawdownSettings& settings, std::optional<Extended> stop_at = std::nullopt);

}  // namespace tovek::planning
