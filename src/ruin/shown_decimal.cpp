// SPDX-License-Identifier: MIT
#include "ruin/shown_decimal.h"

#include <charconv>
#include <iterator>

namespace tovek {
namespace {

// The value's leading digits, correctly rounded to 40, which is far more
// than an extended real needs to tell it from a decimal of kShownDigits
// digits, and its decimal exponent.
struct LongDigits {
  std::string digits;
  int exponent;
};

LongDigits Digits(Extended value) {
  constexpr int kLong = 40;
  char text[64];
  const auto written =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific, kLong - 1);
  std::string digits;
  digits += text[0];
  digits.append(text + 2, text + 1 + kLong);
  const char* e = text + 1 + kLong;  // at 'e'
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);
  return {digits, exponent};
}

// Adds one unit of the last digit; a carry out of the first digit moves the
// exponent up.
ShownDecimal Increment(ShownDecimal shown) {
  std::size_t i = shown.digits.size();
  while (i > 0 && shown.digits[i - 1] == '9') shown.digits[--i] = '0';
  if (i == 0) {
    shown.digits.insert(shown.digits.begin(), '1');
    shown.digits.pop_back();
    ++shown.exponent;
  } else {
    ++shown.digits[i - 1];
  }
  return shown;
}

}  // namespace

ShownDecimal RoundDown(Extended value) {
  const LongDigits d = Digits(value);
  return {d.digits.substr(0, kShownDigits), d.exponent};
}

ShownDecimal RoundUp(Extended value) {
  const LongDigits d = Digits(value);
  const ShownDecimal down{d.digits.substr(0, kShownDigits), d.exponent};
  if (d.digits.find_first_not_of('0', kShownDigits) == std::string::npos) return down;
  return Increment(down);
}

ShownDecimal NextHigher(const ShownDecimal& shown) { return Increment(shown); }

ShownDecimal NextLower(const ShownDecimal& shown) {
  ShownDecimal lower = shown;
  std::size_t i = lower.digits.size();
  while (i > 0 && lower.digits[i - 1] == '0') lower.digits[--i] = '9';
  --lower.digits[i - 1];
  if (lower.digits[0] == '0') {  // 100000 − 1 = 099999: one place down
    lower.digits.erase(lower.digits.begin());
    lower.digits.push_back('9');
    --lower.exponent;
  }
  return lower;
}

ShownDecimal TypedDecimal(const EntryDecimal& typed) {
  const std::size_t first = typed.digits.find_first_not_of('0');
  if (first == std::string::npos) return {"0", 0};
  const std::size_t last = typed.digits.find_last_not_of('0');
  // digits × 10^exponent, the first significant digit at place
  // size − 1 − first above the last.
  const long long place = typed.exponent + static_cast<long long>(typed.digits.size() - 1 - first);
  return {typed.digits.substr(first, last - first + 1), static_cast<int>(place)};
}

std::string ShownText(const ShownDecimal& shown, char separator) {
  std::string digits = shown.digits;
  const int e = shown.exponent;
  if (e >= -4 && e < 15) {
    std::string text;
    if (e < 0) {
      text = "0";
      text += separator;
      text.append(static_cast<std::size_t>(-e - 1), '0');
      text += digits;
    } else {
      const auto integer = static_cast<std::size_t>(e + 1);
      if (digits.size() < integer) digits.append(integer - digits.size(), '0');
      text = digits.substr(0, integer);
      if (digits.size() > integer) {
        text += separator;
        text += digits.substr(integer);
      }
    }
    if (text.find(separator) != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == separator) text.pop_back();
    }
    return text;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text(1, digits[0]);
  if (digits.size() > 1) {
    text += separator;
    text += digits.substr(1);
  }
  return text + "e" + std::to_string(e);
}

}  // namespace tovek
