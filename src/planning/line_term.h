// SPDX-License-Identifier: MIT
// A coefficient of a ruin line, exactly: a rational number, such as a
// decimal the user typed or an extended real, or the logarithm of one, as
// the fixed-ratio walk moves in logarithms of the capital.
#pragma once

#include <string_view>

#include "planning/exact_integer.h"
#include "ruin/extended.h"

namespace tovek::planning {

// numerator / denominator, the denominator positive.
struct Rational {
  ExactInteger numerator;
  ExactInteger denominator;
};

class LineTerm {
 public:
  LineTerm() : LineTerm(Extended{0}) {}
  // The exact value of an extended real.
  LineTerm(Extended value);  // NOLINT: every extended real is a term
  // The decimal of an entry text as the entry grammar reads it, exactly;
  // its extended value is the grammar's rounding. Raises EConvertError
  // where the grammar does.
  static LineTerm OfEntry(std::string_view text);
  // A rational and its extended value, rounded to within 2^-62 relative.
  static LineTerm OfRational(Rational value);
  // ln x of a rational x ≥ 1, to within 2^-58 relative.
  static LineTerm LogOf(const Rational& x);

  // Within 2^-62 relative of the exact value (the logarithm's within 2^-58).
  Extended value() const { return value_; }
  // The value, or the argument of the logarithm.
  const Rational& exact() const { return exact_; }
  bool logarithm() const { return logarithm_; }
  bool zero() const { return !logarithm_ && exact_.numerator == 0; }

 private:
  Extended value_ = 0;
  Rational exact_{0, 1};
  bool logarithm_ = false;
};

// Arithmetic on the exact values of rational terms, for the quantities the
// questions derive from the entries: 1 + R·h, 1 − h, G/A.
Rational Sum(const Rational& a, const Rational& b);
Rational Difference(const Rational& a, const Rational& b);
Rational Product(const Rational& a, const Rational& b);
Rational Quotient(const Rational& a, const Rational& b);  // b ≠ 0
int Compare(const Rational& a, const Rational& b);

// An exact integer as an extended real, within 2^-63 relative; ±∞ past the
// extended range.
Extended NearExtended(const ExactInteger& value);

}  // namespace tovek::planning
