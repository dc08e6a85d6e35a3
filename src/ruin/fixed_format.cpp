// SPDX-License-Identifier: MIT
#include "ruin/fixed_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "ruin/decimal_separator.h"
#include "ruin/floating_point_mode.h"

namespace tovek {
namespace {

constexpr int kSignificantDigits = 18;
constexpr int kPrecision = 5;
constexpr int kDecimals = 3;

// The magnitude as 0.d1…d18 × 10^exponent, d1 not 0.
struct DecimalDigits {
  char digits[kSignificantDigits];
  int exponent;
};

// Correctly rounded, ties to the even digit: to_chars is exact, and runs in
// the calculation's round-to-nearest whatever the caller's mode.
DecimalDigits EighteenDigits(Extended magnitude) {
  // "d.ddddddddddddddddde-4951": 1 + 1 + 17 + 2 + 4 = 25 characters.
  char text[32];
  const std::to_chars_result written = std::to_chars(
      std::begin(text), std::end(text), magnitude, std::chars_format::scientific, kSignificantDigits - 1);
  DecimalDigits d{};
  d.digits[0] = text[0];
  std::copy_n(text + 2, kSignificantDigits - 1, d.digits + 1);
  const char* e = text + 1 + kSignificantDigits;  // at 'e'
  int scientific_exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, scientific_exponent);
  d.exponent = scientific_exponent + 1;
  return d;
}

std::string Zero() {
  std::string text = "0";
  text += DecimalSeparator();
  text.append(kDecimals, '0');
  return text;
}

}  // namespace

std::string FormatRuinPercent(Extended value) {
  // Even classifying a subnormal raises the x87 denormal-operand flag: the
  // caller's status must not see it.
  FloatingPointModeGuard mode;
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (std::fpclassify(value) != FP_NORMAL) return Zero();  // zeros and subnormals

  const bool negative = std::signbit(value);
  DecimalDigits d = EighteenDigits(std::fabs(value));
  int exponent = d.exponent;
  if (exponent + kDecimals < 0) return Zero();

  // Keep the digits up to the third decimal but never more than five, then
  // round half up on the next digit of the 18-digit form.
  const int keep = std::min(exponent + kDecimals, kPrecision);
  char kept[kPrecision];
  int kept_size = keep;
  std::copy_n(d.digits, keep, kept);
  if (d.digits[keep] >= '5') {
    while (kept_size > 0 && kept[kept_size - 1] == '9') --kept_size;
    if (kept_size == 0) {  // carry out of d1, or nothing kept: a single 1, one place up
      kept[0] = '1';
      kept_size = 1;
      ++exponent;
    } else {
      ++kept[kept_size - 1];
    }
  }
  while (kept_size > 0 && kept[kept_size - 1] == '0') --kept_size;
  if (kept_size == 0) return Zero();
  const std::string_view digits(kept, static_cast<std::size_t>(kept_size));

  const char separator = DecimalSeparator();
  std::string text;
  if (negative) text += '-';
  if (exponent > kPrecision) {
    text += digits[0];
    if (digits.size() > 1) {
      text += separator;
      text.append(digits.substr(1));
    }
    text += 'E';
    text += std::to_string(exponent - 1);
    return text;
  }

  const std::size_t integer_digits = exponent > 0 ? static_cast<std::size_t>(exponent) : 0;
  if (integer_digits == 0) {
    text += '0';
  } else {
    text.append(digits.substr(0, integer_digits));
    if (digits.size() < integer_digits) text.append(integer_digits - digits.size(), '0');
  }
  text += separator;
  // min(−E, 3) zeros when E is negative, then the kept digits left after the
  // integer part: three in all, since at most E + 3 digits were kept.
  const std::string_view fraction_digits =
      digits.size() > integer_digits ? digits.substr(integer_digits) : std::string_view();
  const std::size_t leading_zeros = static_cast<std::size_t>(std::clamp(-exponent, 0, kDecimals));
  text.append(leading_zeros, '0');
  text.append(fraction_digits);
  text.append(kDecimals - leading_zeros - fraction_digits.size(), '0');
  return text;
}

}  // namespace tovek
