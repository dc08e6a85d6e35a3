// SPDX-License-Identifier: MIT
// The walk of a drawdown from the running peak: the page's walk, measured
// since its last peak, with the exact tests of a drawdown reached, of a new
// peak, and of a peak so high that ruin can no longer come first.
#pragma once

#include <cstdint>
#include <optional>

#include "planning/line_term.h"
#include "planning/ruin_line.h"
#include "planning/typed_entries.h"
#include "ruin/extended.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/ruin_walk.h"

namespace tovek::planning {

// A win rises u units and a loss falls v, the unit being step / v: the
// walk lives on whole units, and the distance from the peak is a chain on
// finitely many states.
struct Lattice {
  std::uint64_t u;
  std::uint64_t v;
  // Ruin lies a whole number of units below the start, so that every
  // height above ruin, and every drawdown, is a whole number of units.
  bool ruin_on_units = false;
};

// The most units of a lattice: W/L a ratio of whole numbers up to this.
inline constexpr std::uint64_t kMostLatticeUnits = 1000;

// The page's walk on its own scale: a loss falls `step` (L 万円, or one
// step of the fixed-ratio walk), a win rises `rise` (W, or r steps), and
// ruin is a fall of `depth` from the start (C, or n), decided by `ruin` on
// the counts of wins and losses.
struct DrawdownWalk {
  Extended p;
  Extended step;
  Extended rise;
  Extended depth;
  RuinLine ruin;
  std::optional<Lattice> lattice;
  // ln(1 − h) of the fixed-ratio page, to read a drawdown in ％ of the
  // peak; 0 for the fixed-amount page, whose drawdown is in 万円.
  Extended loss_step;
  // step, rise and depth exactly, for the lines: the amounts, or the
  // fixed-ratio walk's ln 1/(1 − h), ln(1 + R·h) and ln A/T.
  LineTerm step_term, rise_term, depth_term;
};

DrawdownWalk FixedAmountDrawdownWalk(const FixedAmountEntries& entries, const RuinWalk& walk);
DrawdownWalk FixedRatioDrawdownWalk(const FixedRatioEntries& entries, const RuinWalk& walk);
// The same on the entries as typed: their terms exact.
DrawdownWalk FixedAmountDrawdownWalk(const FixedAmountEntries& entries, const FixedAmountTerms& terms,
                                     const RuinWalk& walk);
DrawdownWalk FixedRatioDrawdownWalk(const FixedRatioEntries& entries, const FixedRatioTerms& terms,
                                    const RuinWalk& walk);

// rise / step = u / v exactly, with u and v whole numbers up to
// kMostLatticeUnits, in lowest terms; nothing otherwise. With ruin a fall
// of `depth`, whether that is whole units too.
std::optional<Lattice> LatticeOf(const LineTerm& rise, const LineTerm& step, const LineTerm& depth = {});

// A drawdown on the walk's scale: x 万円 as it is, x ％ of the peak as the
// fall ln(1 − x/100) / ln(1 − h), computed as the page computes n. Inside a
// FloatingPointModeGuard.
Extended DepthOfDrawdown(const DrawdownWalk& walk, Extended drawdown);
// The drawdown as typed, on the scale of the walk's terms: x 万円, or
// ln 1/(1 − x/100).
LineTerm DepthTermOfDrawdown(const DrawdownWalk& walk, const LineTerm& drawdown);
// And back, in 万円 or ％, for showing.
Extended DrawdownOfDepth(const DrawdownWalk& walk, Extended depth);

}  // namespace tovek::planning
