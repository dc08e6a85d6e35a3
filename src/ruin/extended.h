// SPDX-License-Identifier: MIT
// The extended real of every quantity in the calculation.
#pragma once

#include <cfloat>
#include <limits>

#if defined(__FAST_MATH__)
#error "the ruin calculation must not be built with fast-math: it relies on exact IEEE rounding"
#endif

namespace tovek {

// Entries, intermediate values and results are all the 80-bit x87 extended
// real: 64-bit significand, 15-bit exponent, largest value about 1.19e4932.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "tovek needs long double to be the 80-bit x87 extended real");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::min_exponent == -16381,
              "tovek needs the 15-bit exponent of the x87 extended real");
static_assert(std::numeric_limits<Extended>::is_iec559);

}  // namespace tovek
