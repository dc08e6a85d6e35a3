// SPDX-License-Identifier: MIT
#include "planning/line_term.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "ruin/entry_grammar.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"

namespace tovek::planning {
namespace {

// Turns typed decimals, extended reals and logarithms of rationals into terms that pair an exact
// fraction with a rounded extended value. Every constructor passes its fraction through Reduced,
// or builds it over denominator 1, so denominators stay positive. The rounded value comes from the
// input itself, the entry parser, or NearQuotient, which divides leading bits and combines binary
// exponents separately. The arithmetic at the end works on the fractions alone and never touches
// the rounded values.
ExactInteger PowerOfTen(long long exponent) {
  return boost::multiprecision::pow(ExactInteger(10), static_cast<unsigned>(exponent));
}

// Moves the sign to the numerator, then divides out the common divisor: 4/-6 becomes -4/6, then
// -2/3. Zero ends as 0/1, since gcd(0, d) is d.
Rational Reduced(ExactInteger numerator, ExactInteger denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const ExactInteger common = gcd(numerator, denominator);
  if (common > 1) {
    numerator /= common;
    denominator /= common;
  }
  return {std::move(numerator), std::move(denominator)};
}

// |value| = fraction · 2^exponent, the fraction in [1/2, 1) within 2^-63
// relative: the top 64 bits, cut.
Extended FractionOf(const ExactInteger& value, long long& exponent) {
  // The value must be nonzero, as msb has no answer for zero. For 5, bits is 3 and the result is
  // 5/8 with exponent 3.
  const ExactInteger magnitude = abs(value);
  const auto bits = static_cast<long long>(msb(magnitude)) + 1;
  const long long cut = bits > 64 ? bits - 64 : 0;
  const auto top = static_cast<std::uint64_t>(magnitude >> static_cast<unsigned>(cut));
  exponent = bits;
  return std::ldexp(static_cast<Extended>(top), -static_cast<int>(bits - cut));
}

// a / b within 2^-62 relative, both nonzero.
Extended NearQuotient(const ExactInteger& a, const ExactInteger& b) {
  long long ea = 0, eb = 0;
  const Extended fa = FractionOf(a, ea), fb = FractionOf(b, eb);
  const long long shift = ea - eb;
  // The fraction quotient lies in (1/2, 2), so a shift past ±20000 is far outside the extended
  // range; deciding it first also keeps the narrowing to int valid.
  const Extended magnitude =
      shift > 20000 ? HUGE_VALL : shift < -20000 ? 0 : std::ldexp(fa / fb, static_cast<int>(shift));
  return (a < 0) != (b < 0) ? -magnitude : magnitude;
}

}  // namespace

Extended NearExtended(const ExactInteger& value) {
  if (value == 0) return 0;
  return NearQuotient(value, 1);
}

LineTerm::LineTerm(Extended value) : value_(value) {
  if (!std::isfinite(value)) throw EOverflow();
  // value = significand · 2^exponent, the significand 64 bits: exact.
  int exponent = 0;
  const Extended fraction = std::frexp(value, &exponent);
  // The fraction is in [1/2, 1), so scaling by 2^64 fills the integer without overflowing it. The
  // sign is put back afterwards.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(std::fabs(fraction), 64));
  ExactInteger numerator = significand;
  if (value < 0) numerator = -numerator;
  const int shift = exponent - 64;
  ExactInteger denominator = 1;
  if (shift >= 0) {
    numerator <<= static_cast<unsigned>(shift);
  } else {
    denominator <<= static_cast<unsigned>(-shift);
  }
  exact_ = Reduced(std::move(numerator), std::move(denominator));
}

LineTerm LineTerm::OfEntry(std::string_view text) {
  const EntryDecimal decimal = ScanEntryDecimal(text);
  LineTerm term;
  term.value_ = ParseEntryNumber(text);
  // Without its leading zeros, which would make the digits octal.
  const std::size_t first = std::min(decimal.digits.find_first_not_of('0'), decimal.digits.size() - 1);
  ExactInteger digits(decimal.digits.substr(first));
  if (decimal.negative) digits = -digits;
  // Digits 125 with exponent -2 give 125/100, reduced to 5/4; a nonnegative exponent leaves a
  // whole number, already reduced.
  term.exact_ = decimal.exponent >= 0 ? Rational{digits * PowerOfTen(decimal.exponent), 1}
                                      : Reduced(std::move(digits), PowerOfTen(-decimal.exponent));
  return term;
}

LineTerm LineTerm::OfRational(Rational value) {
  LineTerm term;
  term.exact_ = Reduced(std::move(value.numerator), std::move(value.denominator));
  term.value_ = term.exact_.numerator == 0 ? 0 : NearQuotient(term.exact_.numerator, term.exact_.denominator);
  return term;
}

LineTerm LineTerm::LogOf(const Rational& x) {
  FloatingPointModeGuard mode;
  LineTerm term;
  // The fraction kept is the argument x, not its logarithm, so even ln 1 is not reported by
  // zero().
  term.exact_ = Reduced(x.numerator, x.denominator);
  term.logarithm_ = true;
  const ExactInteger excess = term.exact_.numerator - term.exact_.denominator;
  if (excess == 0) {
    term.value_ = 0;
  } else if (2 * excess <= term.exact_.denominator) {
    // Near 1 the excess keeps the digits that ln x needs: log1p of a
    // quotient within 2^-62 is within 2^-61 relative of ln x there.
    term.value_ = std::log1p(NearQuotient(excess, term.exact_.denominator));
  } else {
    // ln x ≥ ln 1.5: the binary exponents apart, ln 2 and ln of a fraction
    // within (1/2, 2) each lose a few units in the last place.
    long long en = 0, ed = 0;
    // For x = 3 the fractions are 3/4 and 1/2 with exponents 2 and 1: ln 1.5 + ln 2.
    const Extended fn = FractionOf(term.exact_.numerator, en), fd = FractionOf(term.exact_.denominator, ed);
    term.value_ = std::log(fn / fd) + static_cast<Extended>(en - ed) * 0.693147180559945309417232121458176568L;
  }
  return term;
}

Rational Sum(const Rational& a, const Rational& b) {
  return Reduced(a.numerator * b.denominator + b.numerator * a.denominator, a.denominator * b.denominator);
}

Rational Difference(const Rational& a, const Rational& b) {
  return Reduced(a.numerator * b.denominator - b.numerator * a.denominator, a.denominator * b.denominator);
}

Rational Product(const Rational& a, const Rational& b) {
  return Reduced(a.numerator * b.numerator, a.denominator * b.denominator);
}

Rational Quotient(const Rational& a, const Rational& b) {
  // A negative b makes this denominator negative until Reduced flips both signs.
  return Reduced(a.numerator * b.denominator, a.denominator * b.numerator);
}

int Compare(const Rational& a, const Rational& b) {
  // Cross-multiplying keeps the order only because both denominators are positive: 2/3 against 3/4
  // compares 8 with 9.
  const ExactInteger left = a.numerator * b.denominator, right = b.numerator * a.denominator;
  return left < right ? -1 : left > right ? 1 : 0;
}

}  // namespace tovek::planning
