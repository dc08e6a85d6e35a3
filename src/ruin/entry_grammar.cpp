// SPDX-License-Identifier: MIT
#include "ruin/entry_grammar.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "ruin/decimal_separator.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"

namespace tovek {
namespace {

// Exponent digits are taken while the exponent read so far is below this,
// so an exponent never exceeds 4999 and a digit past that is left over.
constexpr int kExponentDigitLimit = 500;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A text that the grammar accepts, before it becomes a number.
struct DecimalText {
  bool negative = false;
  std::string_view integer_digits;
  std::string_view fraction_digits;
  int exponent = 0;
};

std::optional<DecimalText> ScanEntry(std::string_view text, char separator) {
  DecimalText d;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skip_blanks = [&] {
    while (i < n && text[i] == ' ') ++i;
  };
  auto take_digits = [&] {
    const std::size_t start = i;
    while (i < n && IsDigit(text[i])) ++i;
    return text.substr(start, i - start);
  };

  skip_blanks();
  if (i < n && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
  d.integer_digits = take_digits();
  bool has_separator = false;
  if (i < n && text[i] == separator) {
    has_separator = true;
    ++i;
    d.fraction_digits = take_digits();
  }
  // A lone separator is zero, but a text with neither digit nor separator
  // is not a number.
  if (d.integer_digits.empty() && !has_separator) return std::nullopt;

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    while (i < n && IsDigit(text[i]) && d.exponent < kExponentDigitLimit) {
      d.exponent = d.exponent * 10 + (text[i++] - '0');
    }
    if (exponent_negative) d.exponent = -d.exponent;
  }
  skip_blanks();
  if (i != n) return std::nullopt;
  return d;
}

// The value of the digits, correctly rounded, or nothing when it lies beyond
// the extended range. The digits are handed to strtold as one integer with
// a decimal exponent and no decimal point, a form that reads the same in
// every locale.
std::optional<Extended> DecimalValue(const DecimalText& d) {
  std::string digits;
  digits.reserve(d.integer_digits.size() + d.fraction_digits.size() + 24);
  if (d.negative) digits += '-';
  digits.append(d.integer_digits);
  digits.append(d.fraction_digits);
  if (digits.size() == (d.negative ? 1u : 0u)) digits += '0';  // "." and "-." are zero
  const long long exponent =
      static_cast<long long>(d.exponent) - static_cast<long long>(d.fraction_digits.size());
  digits += 'e';
  digits += std::to_string(exponent);

  FloatingPointModeGuard mode;  // nearest rounding, and no flags leak out
  const Extended value = std::strtold(digits.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

[[noreturn]] void RaiseNotANumber(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message.append(text);
  message += "' is not a valid floating point value";
  throw EConvertError(message);
}

}  // namespace

Extended ParseEntryNumber(std::string_view text) {
  const std::optional<DecimalText> scanned = ScanEntry(text, DecimalSeparator());
  if (!scanned) RaiseNotANumber(text);
  const std::optional<Extended> value = DecimalValue(*scanned);
  if (!value) RaiseNotANumber(text);
  return *value;
}

EntryDecimal ScanEntryDecimal(std::string_view text) {
  const std::optional<DecimalText> scanned = ScanEntry(text, DecimalSeparator());
  if (!scanned || !DecimalValue(*scanned)) RaiseNotANumber(text);
  EntryDecimal decimal;
  decimal.negative = scanned->negative;
  decimal.digits.append(scanned->integer_digits);
  decimal.digits.append(scanned->fraction_digits);
  if (decimal.digits.empty()) decimal.digits.push_back('0');
  decimal.exponent = static_cast<long long>(scanned->exponent) -
                     static_cast<long long>(scanned->fraction_digits.size());
  return decimal;
}

}  // namespace tovek
