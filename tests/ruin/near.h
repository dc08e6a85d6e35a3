// SPDX-License-Identifier: MIT
// EXPECT_NEAR for extended reals: GoogleTest's own compares in double,
// which throws away the last eleven bits.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

inline ::testing::AssertionResult NearExtendedFormat(const char* a_expr, const char* b_expr,
                                                     const char* tol_expr, long double a,
                                                     long double b, long double tol) {
  if (std::fabs(a - b) <= tol) return ::testing::AssertionSuccess();
  std::ostringstream os;
  os << std::setprecision(21) << a_expr << " = " << a << " and " << b_expr << " = " << b
     << " differ by " << std::fabs(a - b) << ", more than " << tol_expr << " = " << tol;
  return ::testing::AssertionFailure() << os.str();
}

#define EXPECT_NEAR_EXT(a, b, tol) EXPECT_PRED_FORMAT3(NearExtendedFormat, a, b, tol)
