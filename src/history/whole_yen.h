// SPDX-License-Identifier: MIT
// A history's figures as whole 円: results and capitals are in 万円, and
// the exact answers count 円 where every figure is a whole number of them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ruin/extended.h"

namespace tovek::history {

inline constexpr Extended kYenPerManYen = 10000;

// The most units a step or the capital may span: beyond, the lattice is
// too fine to follow, and the answer is simulated.
inline constexpr std::int64_t kMostLatticeSpan = 100'000'000;

// The whole number of 円 whose value in 万円 rounds to `value`, if any,
// within kMostLatticeSpan·10,000 円.
std::optional<std::int64_t> WholeYen(Extended value);

// Whether every distinct result and the capital are whole 円, at any size:
// where they are and LatticeOfHistory gives none, the lattice is too large
// to follow, not missing.
bool AllWholeYen(std::span<const Extended> values, Extended capital);

}  // namespace tovek::history
