// SPDX-License-Identifier: MIT
// Fifty significant digits, for the few values the extended real cannot
// hold finely enough: a ruin base within 10^-13 of 1, a logarithmic sweep
// across the whole exponent range.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>

namespace tovek::planning {

using Fine = boost::multiprecision::cpp_bin_float_50;

// The logarithm and the exponential, one computation at a time across the
// program's threads. Boost.Multiprecision makes the constants of these two
// (ln 2 among them) on first use, without a lock: two threads that meet
// there may read a constant half made, and its series then never ends.
Fine FineLog(const Fine& x);
Fine FineExp(const Fine& x);

}  // namespace tovek::planning
