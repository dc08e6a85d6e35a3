// SPDX-License-Identifier: MIT
// One figure of a trade history as Japanese exports write it, read
// exactly: its decimal, and the unit written beside it, if any.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "ruin/extended.h"

namespace tovek::history {

// A figure exactly, significand × 10^exponent. Eighteen digits fit the
// significand, more than any trade's result is written with.
struct TradeDecimal {
  std::int64_t significand = 0;
  std::int32_t exponent = 0;
  friend bool operator==(const TradeDecimal&, const TradeDecimal&) = default;
};

inline constexpr int kMostFigureDigits = 18;

// A unit as the power of ten of 万円 it is: 円 is −4, 億円 4.
struct TradeUnit {
  std::string_view name;
  int power_of_man_yen;
};

// 円, 千円, 万円, 百万円 and 億円; nothing for any other name.
std::optional<TradeUnit> FindTradeUnit(std::string_view name);

struct TradeFigure {
  TradeDecimal value;              // in its own unit
  std::optional<TradeUnit> unit;   // written in the cell: a suffix, or ¥
};

// Why a text is no figure, in the words of the reader's message
// ("is not a number").
using FigureFault = std::string_view;

// Reads a figure: blanks (also the ideographic space) around it; a minus
// sign written -, − (U+2212), －, ▲ or △, or a loss in parentheses
// "(6,000)"; a plus sign; ¥ or ￥ before the digits, or 円, 千円, 万円,
// 百万円 or 億円 after them; digits and commas half or full width, the
// commas grouping three digits each; a decimal point "."; an exponent.
std::variant<TradeFigure, FigureFault> ReadTradeFigure(std::string_view text);

// The text without the blanks (space and tab) around it.
std::string_view Trimmed(std::string_view text);

// Whether the text holds a digit, half or full width: a field that does
// and is still no figure is a trade lost, not a note.
bool HoldsDigits(std::string_view text);

// The figure in 万円 when its unit is `power` powers of ten of 万円,
// correctly rounded; nothing beyond the extended range.
std::optional<Extended> ManYenOf(TradeDecimal value, int power);

}  // namespace tovek::history
