// SPDX-License-Identifier: MIT
// Whole numbers of any size, for the comparisons and the decimal steps that
// must be exact: Boost.Multiprecision's cpp_int.
#pragma once

// GCC 14 at -O3 reports a memcpy past one limb inside cpp_int's shifts as
// it inlines them (-Wstringop-overflow, -Warray-bounds), where the limbs
// are allocated: a false positive in Boost's code, silenced for its header
// alone. GCC 12 takes a limb of a product built in a loop for one read
// before it is set (-Wmaybe-uninitialized), another such false positive.
// GCC 14 at -O3 also counts a shift's loop past the limbs there are, as if
// its count could wrap (-Waggressive-loop-optimizations).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Waggressive-loop-optimizations"
#endif
#include <boost/multiprecision/cpp_int.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace tovek::planning {

using ExactInteger = boost::multiprecision::cpp_int;

}  // namespace tovek::planning
