// SPDX-License-Identifier: MIT
// The ruin base of a walk that gains r units with probability p and loses
// one unit otherwise.
#pragma once

#include "ruin/extended.h"

namespace tovek {

// The root in (0, 1) of f(x) = p·x^(r+1) − x + (1 − p), found by bisection
// to an absolute bracket width of 1e-7. Precondition: 0 < p < 1, r > 0 and
// p·(r + 1) > 1. Raises EOverflow when (r + 1)·ln x leaves the range, which
// only an r near the top of the extended range can do.
Extended FindRuinRoot(Extended p, Extended r);

// The same search, with the number of halvings it made (22 to 24, fewer
// when a midpoint is exactly a root). Runs in the caller's floating-point
// mode: inside a FloatingPointModeGuard.
struct RuinRootSearch {
  Extended root;
  int rounds;
};
RuinRootSearch SearchRuinRoot(Extended p, Extended r);

}  // namespace tovek
