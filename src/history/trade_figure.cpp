// SPDX-License-Identifier: MIT
#include "history/trade_figure.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace tovek::history {
namespace {

// Reads a figure as people write it into an exact decimal, a significand times a power of ten, and
// the unit found with it. ReadTradeFigure folds full-width forms to ASCII, peels unit,
// parentheses, yen sign and sign from the outside in, and hands the bare number to
// WithoutThousands and then ExactDecimal. Faults come back as text to show, not as exceptions.
// Nothing is rounded until ManYenOf turns a decimal into an Extended, with 万円 as power 0 and 円 as
// −4.
constexpr std::string_view kYenSign = "¥";
// Beyond this many powers of ten any nonzero figure is out of the
// extended range; the bound keeps the sum of exponents from overflowing.
constexpr std::int64_t kMostExponent = 100'000'000;

// Longest first, so that 百万円 is not read as 百 and 万円.
constexpr std::array<TradeUnit, 5> kUnits{{{"百万円", 2}, {"千円", -1}, {"万円", 0}, {"億円", 4}, {"円", -4}}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text with the full-width forms of ASCII (U+FF01–U+FF5E) as ASCII,
// every minus sign as '-', the ideographic space as ' ' and ￥ as ¥.
std::string HalfWidth(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(rest[k]); };
    if (rest.size() >= 3 && byte(0) == 0xEF && ((byte(1) == 0xBC && byte(2) >= 0x81 && byte(2) <= 0xBF) ||
                                                (byte(1) == 0xBD && byte(2) >= 0x80 && byte(2) <= 0x9E))) {
      // The forms lie in two runs of UTF-8, EF BC 81 onwards for '!' and EF BD 80 onwards for '`'.
      // １ is EF BC 91, so 0x91 − 0x81 + 0x21 = 0x31, '1'.
      out += static_cast<char>(byte(1) == 0xBC ? byte(2) - 0x81 + 0x21 : byte(2) - 0x80 + 0x60);
      i += 3;
      continue;
    }
    bool replaced = false;
    for (const auto& [from, to] : std::array<std::pair<std::string_view, std::string_view>, 5>{
             {{"−", "-"}, {"▲", "-"}, {"△", "-"}, {"\u3000", " "}, {"￥", kYenSign}}}) {
      if (rest.starts_with(from)) {
        out += to;
        i += from.size();
        replaced = true;
        break;
      }
    }
    // Other characters pass byte by byte; their continuation bytes cannot match a form above,
    // since each of those starts with a lead byte.
    if (!replaced) out += text[i++];
  }
  return out;
}

// "1,234,567.5" without its separators, or nothing when they do not group
// three digits each.
std::optional<std::string> WithoutThousands(std::string_view number) {
  if (number.find(',') == std::string_view::npos) return std::string(number);
  // Only the whole part may be grouped; a comma after the point or in the exponent is refused
  // below.
  const std::size_t point = std::min(number.find_first_of(".eE"), number.size());
  const std::string_view whole = number.substr(0, point);
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = whole.find(',', start);
    const std::string_view group = whole.substr(start, comma == std::string_view::npos ? comma : comma - start);
    const bool digits = std::all_of(group.begin(), group.end(), IsDigit);
    // The first group has one to three digits and later ones exactly three: 1,234 passes, while
    // 12,34 and 1234,567 do not.
    if (!digits || group.empty() || group.size() > 3 || (start > 0 && group.size() != 3)) return std::nullopt;
    out += group;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  const std::string_view rest = number.substr(point);
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  out += rest;
  return out;
}

// Digits, a point, digits, an exponent: the decimal exactly.
std::variant<TradeDecimal, FigureFault> ExactDecimal(std::string_view text, bool negative) {
  constexpr FigureFault kNotANumber = "is not a number";
  std::string digits;
  std::int64_t exponent = 0;
  std::size_t i = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) digits += text[i];
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      digits += text[i];
      --exponent;
    }
  }
  // "5." and ".5" have digits and are read; a lone "." is refused.
  if (digits.empty()) return kNotANumber;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool down = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size() || !IsDigit(text[i])) return kNotANumber;
    std::int64_t power = 0;
    // Capped after every digit, so that a long exponent cannot overflow the product.
    for (; i < text.size() && IsDigit(text[i]); ++i) power = std::min(power * 10 + (text[i] - '0'), kMostExponent);
    exponent += down ? -power : power;
  }
  if (i != text.size()) return kNotANumber;
  const std::size_t first = digits.find_first_not_of('0');
  // Zero loses its sign and exponent, so −0.00 and 0e9 give the same decimal.
  if (first == std::string::npos) return TradeDecimal{};
  digits.erase(0, first);
  // Trailing zeros move into the exponent before digits are counted: 12.50 goes from 1250 and −2
  // to 125 and −1. The loop ends because the first digit is not 0.
  while (digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  if (digits.size() > static_cast<std::size_t>(kMostFigureDigits)) return "has more than 18 significant digits";
  if (exponent > kMostExponent || exponent < -kMostExponent) return "is out of range";
  std::int64_t significand = 0;
  // Cannot overflow, as eighteen digits stay below 10^18.
  std::from_chars(digits.data(), digits.data() + digits.size(), significand);
  return TradeDecimal{negative ? -significand : significand, static_cast<std::int32_t>(exponent)};
}

}  // namespace

// Returns a view into the caller's text. An ideographic space is not trimmed here; HalfWidth has
// to turn it into ' ' first.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<TradeUnit> FindTradeUnit(std::string_view name) {
  for (const TradeUnit& unit : kUnits) {
    if (unit.name == name) return unit;
  }
  return std::nullopt;
}

std::variant<TradeFigure, FigureFault> ReadTradeFigure(std::string_view text) {
  constexpr FigureFault kNotANumber = "is not a number";
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // `rest` may view this string, so it has to live until the figure is read.
  const std::string half = ascii ? std::string() : HalfWidth(text);
  std::string_view rest = Trimmed(ascii ? text : std::string_view(half));
  std::optional<TradeUnit> unit;
  const auto take_unit = [&] {
    for (const TradeUnit& u : kUnits) {
      if (rest.ends_with(u.name)) {
        unit = u;
        rest = Trimmed(rest.substr(0, rest.size() - u.name.size()));
        return;
      }
    }
  };
  take_unit();
  bool negative = false;
  if (rest.starts_with('(') && rest.ends_with(')')) {  // the accountant's loss
    negative = true;
    // Both parentheses matched, so there are at least two characters and the subtraction cannot
    // wrap.
    rest = Trimmed(rest.substr(1, rest.size() - 2));
    // The unit may stand outside, (500)円, or inside, (500円), but not both: in (500円)円 the inner
    // one stays and fails as a number.
    if (!unit) take_unit();
  }
  bool yen = false;
  // Tried before and after the sign, so ¥-500 and -¥500 both read, but a second yen sign stays and
  // is refused.
  const auto take_yen = [&] {
    if (!yen && rest.starts_with(kYenSign)) {
      yen = true;
      rest = Trimmed(rest.substr(kYenSign.size()));
    }
  };
  take_yen();
  if (rest.starts_with('-') || rest.starts_with('+')) {
    if (negative) return kNotANumber;  // a sign inside parentheses
    negative = rest.front() == '-';
    rest.remove_prefix(1);
    take_yen();
  }
  if (yen) {
    // The yen sign already means 円, so ¥5万円 contradicts itself.
    if (unit && unit->name != "円") return kNotANumber;
    unit = FindTradeUnit("円");
  }
  // Digits first: no second sign, no "inf" or "nan".
  if (rest.empty() || !(IsDigit(rest.front()) || rest.front() == '.')) return kNotANumber;
  const std::optional<std::string> digits = WithoutThousands(rest);
  if (!digits) return kNotANumber;
  auto decimal = ExactDecimal(*digits, negative);
  if (const auto* fault = std::get_if<FigureFault>(&decimal)) return *fault;
  return TradeFigure{std::get<TradeDecimal>(decimal), unit};
}

bool HoldsDigits(std::string_view text) {
  // Folded first so that full-width digits count too.
  const std::string half = HalfWidth(text);
  return std::any_of(half.begin(), half.end(), IsDigit);
}

std::optional<Extended> ManYenOf(TradeDecimal value, int power) {
  if (value.significand == 0) return Extended{0};
  // 10^k is exact in the extended reals up to k = 27, and so is any
  // significand of 18 digits: one multiplication or division rounds once,
  // to the nearest as the decimal's conversion does.
  constexpr int kMostExactPower = 27;
  // 24,500円 is 245 with exponent 2; power −4 makes tens −2, and 245 / 100 gives 2.45.
  const std::int64_t tens = std::int64_t{value.exponent} + power;
  if (tens >= -kMostExactPower && tens <= kMostExactPower) {
    Extended scale = 1;
    for (std::int64_t k = 0; k < (tens < 0 ? -tens : tens); ++k) scale *= 10;
    const auto exact = static_cast<Extended>(value.significand);
    // Divides by the exact 10^k, since its reciprocal would already be rounded.
    return tens < 0 ? exact / scale : exact * scale;
  }
  // Beyond the exact powers the scale itself would be rounded, so the whole decimal is converted
  // from text in one rounding.
  const std::string text = std::to_string(value.significand) + "e" + std::to_string(std::int64_t{value.exponent} + power);
  Extended result = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  // A value outside the range of Extended gives nothing instead of infinity or zero.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(result)) return std::nullopt;
  return result;
}

}  // namespace tovek::history
