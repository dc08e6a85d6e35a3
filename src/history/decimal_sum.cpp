// SPDX-License-Identifier: MIT
#include "history/decimal_sum.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace tovek::history {
namespace {

// More significant digits than any export writes; a figure beyond them
// leaves the sign to the binary sum's own proof.
constexpr std::size_t kMostDigits = 60;

}  // namespace

void DecimalSum::Add(std::string_view digits, bool negative) {
  if (!exact_) return;
  std::string mantissa;
  int power = 0;
  bool after_point = false;
  std::size_t i = 0;
  for (; i < digits.size(); ++i) {
    const char c = digits[i];
    if (c == '.') {
      after_point = true;
    } else if (c >= '0' && c <= '9') {
      if (mantissa.empty() && c == '0') {
        if (after_point) --power;
        continue;
      }
      mantissa += c;
      if (after_point) --power;
    } else {
      break;
    }
  }
  if (mantissa.empty()) return;  // a zero adds nothing, whatever its exponent
  if (i < digits.size()) {       // e or E, then the exponent
    long exponent = 0;
    std::string_view text = digits.substr(i + 1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exponent);
    // A finite figure has an exponent of a few thousand at most.
    if (error != std::errc() || end != text.data() + text.size() || exponent > 100000 || exponent < -100000) {
      exact_ = false;
      return;
    }
    power += static_cast<int>(exponent);
  }
  while (mantissa.size() > 1 && mantissa.back() == '0') {
    mantissa.pop_back();
    ++power;
  }
  if (mantissa.size() > kMostDigits) {
    exact_ = false;
    return;
  }
  std::uint64_t small = 0;
  const bool fits = mantissa.size() <= 18 &&
                    std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), small).ec == std::errc();
  const planning::ExactInteger value = fits ? planning::ExactInteger(small) : planning::ExactInteger(mantissa);
  planning::ExactInteger& sum = by_power_[power];
  if (negative) {
    sum -= value;
  } else {
    sum += value;
  }
}

std::optional<int> DecimalSum::Sign() const {
  if (!exact_) return std::nullopt;
  if (by_power_.empty()) return 0;
  // From the largest power down, each sum times 10 to its distance from
  // the next: Horner's rule over the powers.
  planning::ExactInteger total = 0;
  int previous = by_power_.rbegin()->first;
  for (auto it = by_power_.rbegin(); it != by_power_.rend(); ++it) {
    total *= boost::multiprecision::pow(planning::ExactInteger(10), static_cast<unsigned>(previous - it->first));
    total += it->second;
    previous = it->first;
  }
  return total > 0 ? 1 : (total < 0 ? -1 : 0);
}

}  // namespace tovek::history
