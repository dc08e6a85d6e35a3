// SPDX-License-Identifier: MIT
// Ruin within a number of bets where a win rises a whole number of loss
// steps: the walk then falls one step at a time, and the hitting-time
// theorem gives the chance of ruin at each bet as one binomial term.
#pragma once

#include <optional>
#include <vector>

#include "planning/exact_result.h"
#include "planning/ruin_line.h"
#include "ruin/ruin_walk.h"

namespace tovek::planning {

// Where `line` has a whole rise k and ruin takes N ≥ 1 losses: a walk that
// moves +k or −1 first reaches −N at bet t with probability
// (N/t)·P(S_t = −N) = (N/t)·C(t, a)·p^a·q^(t−a), a = (t − N)/(k + 1) a
// whole number, so ruin within H bets is a sum of at most H/(k + 1) + 1
// terms. Each term follows from the one before by 2k + 3 roundings, each
// bounded; Lower and Upper are the sum less and plus those bounds, Upper
// also the terms below the extended range. Where the work (one unit a
// rounding) runs out, Upper is the proven bound of ruin ever. Nothing
// where the walk is not whole; with `curve` the bracket within every t
// from 1 to the horizon, as the dynamic program gives it.
std::optional<ExactResult> RuinWithinByHittingTime(const RuinWalk& walk, const RuinLine& line,
                                                   const ExactSettings& settings,
                                                   std::vector<CurvePoint>* curve = nullptr);

}  // namespace tovek::planning
