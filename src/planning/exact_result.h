// SPDX-License-Identifier: MIT
// The proven bracket of ruin within a horizon and the work it may take,
// as both exact methods give it: the dynamic program and the sum over
// hitting times.
#pragma once

#include <cstddef>
#include <cstdint>

#include "numeric/stop_signal.h"
#include "ruin/extended.h"

namespace tovek::planning {

struct ExactSettings {
  std::uint64_t horizon = 1000;
  // The most state updates the program may make; when they run out, the
  // bracket reached so far is the answer, for the bets done.
  std::uint64_t work = 2'000'000'000;
  // Where it is set, the program ends by Stopped.
  const numeric::StopSignal* stop = nullptr;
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

}  // namespace tovek::planning
