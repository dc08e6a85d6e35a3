// SPDX-License-Identifier: MIT
#include "ruin/fixed_format.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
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

// The value as thousandths rounded by the fixed format's rule, for a
// normal value in (0, 100), from its bits alone: no floating-point
// operation, so no mode and no flag. Nothing where the 18-digit form could
// round differently from the exact value, or outside that range.
//
// v = m·2^−s, so v·10^4 = m·10^4 / 2^s exactly, in 128 bits. Its integer
// part q holds the digits up to the fourth decimal; half up on that digit
// gives the thousandths. The 18-digit form can only differ by a carry out
// of the digits after the fourth decimal, when all of them up to the 18th
// significant digit are 9: the fraction of v·10^4 then lies within
// 0.5·10^−12 of 1, inside the 2^−40 this leaves to the general path.
__extension__ typedef unsigned __int128 Uint128;  // GCC's and clang's, for the exact product

std::optional<std::uint64_t> Thousandths(Extended value) {
  struct Bits {
    std::uint64_t mantissa;
    std::uint16_t sign_exponent;
  };
  Bits bits{};
  std::memcpy(&bits, &value, 10);
  const int exponent = bits.sign_exponent;  // the sign bit set makes it negative-large
  if (exponent == 0 || exponent >= 0x7FFF || !(bits.mantissa >> 63)) return std::nullopt;
  // 100 = 0xC8·2^−1 in mantissa terms: 1.5625·2^6.
  if (exponent > 16383 + 6 || (exponent == 16383 + 6 && bits.mantissa >= 0xC800000000000000u)) {
    return std::nullopt;
  }
  const int s = 16383 + 63 - exponent;  // ≥ 57
  if (s > 78) return 0;                 // v·10^4 < 2^78 / 2^79: below the fourth decimal
  const Uint128 scaled = static_cast<Uint128>(bits.mantissa) * 10000u;
  const Uint128 one = static_cast<Uint128>(1) << s;
  const Uint128 fraction = scaled & (one - 1);
  if (fraction >= one - (one >> 40)) return std::nullopt;
  const auto q = static_cast<std::uint64_t>(scaled >> s);
  return q / 10 + (q % 10 >= 5 ? 1 : 0);
}

// "I.FFF" of a count of thousandths.
std::string ThousandthsText(std::uint64_t thousandths) {
  std::string text = std::to_string(thousandths / 1000);
  text += DecimalSeparator();
  const auto fraction = static_cast<unsigned>(thousandths % 1000);
  text += static_cast<char>('0' + fraction / 100);
  text += static_cast<char>('0' + fraction / 10 % 10);
  text += static_cast<char>('0' + fraction % 10);
  return text;
}

}  // namespace

std::string FormatRuinPercent(Extended value) {
  if (const std::optional<std::uint64_t> thousandths = Thousandths(value)) {
    return ThousandthsText(*thousandths);
  }
  return FormatRuinPercentByDigits(value);
}

std::string FormatRuinPercentByDigits(Extended value) {
  // Even classifying a subnormal raises the x87 denormal-operand flag: the
  // caller's status must not see it.
  FloatingPointModeGuard mode;
  // NaN as the unit's own compare decides it: an operand unordered with
  // itself. clang 19 turns std::isnan into a test of the encoding's bits
  // that calls a pseudo-denormal a NaN, while the unit reads it as
  // 2^-16382, as GCC and older clang do.
  if (value != value) return "NAN";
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
