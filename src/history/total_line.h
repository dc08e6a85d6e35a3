// SPDX-License-Identifier: MIT
// A broker's total line, such as 合計,,,,"24,500" at the foot of an
// export: its figure is the sum of trades above it, not one more trade.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovek::history {

// Whether a field, trimmed of spaces, tabs and ideographic spaces, is
// exactly one of the words brokers label a total with: 合計, 小計, 総合計,
// 総計, 計, 合計損益, 損益合計; 合計, 小計 and 総計 with a space or an
// ideographic space inside (合　計); Total, TOTAL, total, Subtotal,
// SubTotal, SUBTOTAL, Grand Total, GRAND TOTAL, Sum, SUM. A memo that
// merely holds 合計 within longer text is not one.
bool IsTotalWord(std::string_view field);

// The index of the first field other than the figure's that is a total
// word: the row is a total line. Nothing for a row of trades.
std::optional<std::size_t> TotalWordField(const std::vector<std::string>& fields, std::size_t figure_column);

}  // namespace tovek::history
