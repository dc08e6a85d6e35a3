// SPDX-License-Identifier: MIT
#include "history/total_line.h"

#include <algorithm>
#include <array>

namespace tovek::history {
namespace {

// Exactly these, so that a stock named 計測 or a memo 合計で利確 stays a
// trade; a figure beside one of them is taken for a total rather than
// silently added as a trade.
constexpr std::array<std::string_view, 23> kTotalWords = {
    "合計",  "小計",  "総合計", "総計",  "計",       "合計損益", "損益合計",    "合　計",
    "小　計", "総　計", "合 計",  "小 計", "総 計",    "Total",    "TOTAL",       "total",
    "Subtotal", "SubTotal", "SUBTOTAL", "Grand Total", "GRAND TOTAL", "Sum", "SUM",
};

constexpr std::string_view kIdeographicSpace = "\u3000";

std::string_view TrimmedOfSpaces(std::string_view text) {
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
      text.remove_prefix(1);
      trimmed = true;
    } else if (text.starts_with(kIdeographicSpace)) {
      text.remove_prefix(kIdeographicSpace.size());
      trimmed = true;
    }
    if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
      text.remove_suffix(1);
      trimmed = true;
    } else if (text.ends_with(kIdeographicSpace)) {
      text.remove_suffix(kIdeographicSpace.size());
      trimmed = true;
    }
  }
  return text;
}

}  // namespace

bool IsTotalWord(std::string_view field) {
  return std::ranges::find(kTotalWords, TrimmedOfSpaces(field)) != kTotalWords.end();
}

std::optional<std::size_t> TotalWordField(const std::vector<std::string>& fields, std::size_t figure_column) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i != figure_column && IsTotalWord(fields[i])) return i;
  }
  return std::nullopt;
}

}  // namespace tovek::history
