// SPDX-License-Identifier: MIT
// A sweep: one entry of a page varied over a range, the page's answer at
// each value.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/command.h"
#include "cli/request.h"

namespace tovek::cli {

// FROM:TO:STEP, linear, from FROM towards TO in steps of STEP > 0 (down
// when TO is below FROM), TO included when a step lands on it; or
// FROM:TO:logN, N points spaced evenly in logarithm from FROM to TO, both
// ends included, which must then be positive. FROM = TO is one point.
struct SweepRange {
  Extended from;
  Extended to;
  Extended step;          // linear
  std::size_t points;     // both
  bool logarithmic;
};

// The most rows a sweep gives.
inline constexpr std::size_t kMostSweepRows = 1'000'000;

// The range an entry text holds, or the reason it is wrong; nothing when
// the text holds no ":" and so is a plain entry. FROM, TO and STEP are read
// as entries.
std::optional<std::variant<SweepRange, std::string>> ParseSweepRange(std::string_view text);

// The i-th value: FROM + i·STEP, or FROM·(TO/FROM)^(i/(N−1)).
Extended SweepValue(const SweepRange& range, std::size_t i);

// One row: the value and the page's result there.
struct SweepRow {
  Extended value;
  CalculationResult result;
};

struct Sweep {
  Model model;
  std::size_t varied;               // which entry, counted from 0
  std::vector<std::string> entries; // the page's entry texts, the varied one as typed
  SweepRange range;
};

// "sweep MODEL ENTRIES…" with exactly one entry a range; or what is wrong.
std::variant<Sweep, CalculationResult> ParseSweep(std::span<const std::string_view> fields);

// The page's answer at every value, on `jobs` threads, in order. Each value
// is written as the shortest decimal that reads back to it, with the
// user's separator, and handed to the page as text.
std::vector<SweepRow> RunSweep(const Sweep& sweep, unsigned jobs);

// A row as a TSV line or a JSON object.
std::string SweepTsv(const SweepRow& row);
std::string SweepJson(const SweepRow& row);

}  // namespace tovek::cli
