// SPDX-License-Identifier: MIT
// Where a walk is ruined, decided exactly on the numbers the user typed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "planning/exact_integer.h"
#include "planning/line_term.h"
#include "ruin/extended.h"
#include "ruin/fixed_amount.h"
#include "ruin/ruin_walk.h"

namespace tovek::planning {

// After `wins` wins and `losses` losses the walk is ruined when
// losses·step + offset ≥ wins·rise + depth, decided on the exact values of
// the four terms, never on a sum accumulated bet by bet. The fixed-amount
// page gives (L, W, C); the fixed-ratio page, whose walk moves in
// logarithms of the capital, gives (ln 1/(1 − h), ln(1 + R·h), ln A/T), so
// that the test is A·(1 + R·h)^wins·(1 − h)^losses ≤ T. With the roles of
// wins and losses swapped the same test decides a goal:
// wins·W + C ≥ losses·L + G.
class RuinLine {
 public:
  // Either all four terms are rationals, or those that are not zero are all
  // logarithms.
  RuinLine(const LineTerm& step, const LineTerm& rise, const LineTerm& depth, const LineTerm& offset = {});

  // On the extended reals of a page's entries, as they are.
  static RuinLine OfFixedAmount(const FixedAmountEntries& entries);
  static RuinLine OfWalk(const RuinWalk& walk);

  bool Ruined(std::uint64_t wins, std::uint64_t losses) const;

  // rise / step and (depth − offset) / step: the walk's r and n as this
  // line has them, within 2^-54 relative where the offset is 0, as on a
  // page's ruin line.
  Extended Rise() const;
  Extended Depth() const;

  // k when rise = k·step exactly, k ≥ 1 whole: a walk of whole steps that
  // falls one at a time.
  std::optional<std::uint64_t> WholeRise() const;
  // The fewest losses that ruin with no win, N, decided exactly: with a
  // whole rise k the walk is ruined after a wins and b losses exactly when
  // b − a·k ≥ N. Nothing beyond `most`.
  std::optional<std::uint64_t> LossesToRuin(std::uint64_t most) const;

 private:
  bool RuinedExactly(std::uint64_t wins, std::uint64_t losses) const;
  bool RuinedOnLogarithms(std::uint64_t wins, std::uint64_t losses) const;

  Extended step_, rise_, depth_, offset_;
  // The four scaled by one power of two, so that the products below stay
  // in range, for a first decision in extended arithmetic.
  Extended scaled_step_, scaled_rise_, scaled_depth_, scaled_offset_;
  bool logarithms_ = false;
  // Rational terms: the four as whole numbers of the least unit they share.
  ExactInteger whole_step_, whole_rise_, whole_depth_, whole_offset_;
  // Logarithms: the exponents of each argument over pairwise coprime
  // factors of all four, so that a tie is a sum of exponents, and the
  // factors themselves for a comparison that is not one.
  std::vector<ExactInteger> factors_;
  std::vector<long long> exponents_[4];  // step, rise, depth, offset
};

}  // namespace tovek::planning
