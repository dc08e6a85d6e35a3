// SPDX-License-Identifier: MIT
#include "numeric/decimal_digits.h"

#include <charconv>
#include <iterator>

namespace tovek::numeric {

SignificantDigits ScientificDigits(std::string_view text) {
  SignificantDigits d;
  const std::size_t e = text.find_first_of("eE");
  // Without an 'e', substr takes the whole text and the exponent stays 0; a sign or point is
  // skipped.
  for (const char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9') d.digits += c;
  }
  if (e == std::string_view::npos) return d;
  std::string_view power = text.substr(e + 1);
  if (!power.empty() && power.front() == '+') power.remove_prefix(1);  // from_chars takes no '+'
  std::from_chars(power.data(), power.data() + power.size(), d.exponent);
  return d;
}

SignificantDigits DigitsOf(Extended magnitude, int count) {
  // "d." + 59 digits + "e-4951": well inside.
  char text[80];
  // Scientific format puts one digit before the point, so a precision of count - 1 gives count
  // digits: 1234.5 at count 3 is written "1.23e+03", hence digits "123" and exponent 3.
  const auto written =
      std::to_chars(std::begin(text), std::end(text), magnitude, std::chars_format::scientific, count - 1);
  return ScientificDigits(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

}  // namespace tovek::numeric
