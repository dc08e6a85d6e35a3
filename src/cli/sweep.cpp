// SPDX-License-Identifier: MIT
#include "cli/sweep.h"

#include <charconv>
#include <cmath>

#include "cli/json.h"
#include "cli/parallel.h"
#include "ruin/decimal_separator.h"
#include "ruin/entry_grammar.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"

namespace tovek::cli {
namespace {

// Varies one entry of a page over a range and collects the page's answer at each value. ParseSweep
// finds the entry that holds a range, and ParseSweepRange turns it into ends and a number of
// points; RunSweep then computes each value with SweepValue, puts it back among the entries as
// text and runs the page on it. The number of points is settled and capped while parsing, so the
// rows can be allocated at once and filled by index. Split keeps empty parts, and its views point
// into the caller's text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// The shortest decimal that reads back to the value, with the user's
// separator, as the page reads its entries.
std::string EntryText(Extended value) {
  std::string entry = JsonNumber(value);
  for (char& c : entry) {
    if (c == '.') c = DecimalSeparator();
  }
  return entry;
}

}  // namespace

std::optional<std::variant<SweepRange, std::string>> ParseSweepRange(std::string_view text) {
  if (text.find(':') == std::string_view::npos) return std::nullopt;
  const std::vector<std::string_view> parts = Split(text, ':');
  if (parts.size() != 3) return std::string("a range is FROM:TO:STEP or FROM:TO:logN");
  SweepRange range{};
  try {
    range.from = ParseEntryNumber(parts[0]);
    range.to = ParseEntryNumber(parts[1]);
  } catch (const EConvertError& e) {
    return e.Message();
  }
  FloatingPointModeGuard mode;
  if (parts[2].starts_with("log")) {
    std::size_t points = 0;
    const std::string_view n = parts[2].substr(3);
    const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), points);
    // Refuses "log", "log0" and "log20x" alike.
    if (error != std::errc() || end != n.data() + n.size() || points < 1) {
      return std::string("a logarithmic range takes a whole number of points, such as log20");
    }
    if (!(range.from > 0 && range.to > 0)) {
      return std::string("a logarithmic range needs ends above 0");
    }
    range.logarithmic = true;
    // Equal ends give one point whatever N says.
    range.points = range.from == range.to ? 1 : points;
  } else {
    try {
      range.step = ParseEntryNumber(parts[2]);
    } catch (const EConvertError& e) {
      return e.Message();
    }
    // Written as a negation so that NaN is refused too; a zero step would divide by zero below.
    // The direction comes from the ends, not from the sign of the step.
    if (!(range.step > 0)) return std::string("the step of a range must be above 0");
    const Extended span = std::fabs(range.to - range.from);
    // A step that lands within a millionth of a step of TO reaches it.
    const Extended steps = std::floor(span / range.step + 1e-6L);
    // Must precede the cast, which is undefined for a value too large for size_t. At most 999,999
    // steps pass, which with the starting point make 1,000,000 rows.
    if (!(steps < static_cast<Extended>(kMostSweepRows))) {
      return "a sweep gives at most " + std::to_string(kMostSweepRows) + " rows";
    }
    range.points = static_cast<std::size_t>(steps) + 1;
  }
  // Catches a logN that is too large; linear ranges were tested above.
  if (range.points > kMostSweepRows) {
    return "a sweep gives at most " + std::to_string(kMostSweepRows) + " rows";
  }
  return range;
}

// Computed from i rather than from the value before, so rounding does not pile up and rows may be
// computed in any order. `i` must be below range.points.
Extended SweepValue(const SweepRange& range, std::size_t i) {
  FloatingPointModeGuard mode;
  const auto k = static_cast<Extended>(i);
  if (range.logarithmic) {
    // Returns before the division by points - 1, which would be 0.
    if (range.points == 1) return range.from;
    // TO itself, free of the rounding of exp and log.
    if (i + 1 == range.points) return range.to;
    // 1:100:log3 has shares 0, 0.5 and 1, giving 1, about 10, and 100.
    const Extended share = k / static_cast<Extended>(range.points - 1);
    return range.from * std::exp(share * std::log(range.to / range.from));
  }
  // 10:4:3 runs down: 10, 7, 4.
  return range.to >= range.from ? range.from + k * range.step : range.from - k * range.step;
}

std::variant<Sweep, CalculationResult> ParseSweep(std::span<const std::string_view> fields) {
  // A model found means at least two fields, which subspan(2) below needs.
  const std::optional<Model> model = fields.size() > 1 ? ModelFromName(fields[1]) : std::nullopt;
  if (!model) return WrongUsage("sweep takes a model: fixed-amount or fixed-ratio");
  const std::span<const std::string_view> entries = fields.subspan(2);
  if (entries.size() != EntryCount(*model)) {
    return WrongUsage("sweep " + std::string(fields[1]) + " takes " +
                      std::to_string(EntryCount(*model)) + " entries, got " +
                      std::to_string(entries.size()));
  }
  // The texts are copied, so the sweep does not depend on the caller's fields. The entry index and
  // range are filled in by the loop.
  Sweep sweep{*model, 0, {entries.begin(), entries.end()}, {}};
  int ranges = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto range = ParseSweepRange(entries[i]);
    if (!range) continue;
    if (const auto* wrong = std::get_if<std::string>(&*range)) return WrongUsage(*wrong);
    sweep.varied = i;
    sweep.range = std::get<SweepRange>(*range);
    ++ranges;
  }
  // With two ranges the later has overwritten the earlier, so the count decides, not the stored
  // range.
  if (ranges != 1) return WrongUsage("a sweep varies exactly one entry, written FROM:TO:STEP or FROM:TO:logN");
  return sweep;
}

std::vector<SweepRow> RunSweep(const Sweep& sweep, unsigned jobs) {
  std::vector<SweepRow> rows(sweep.range.points);
  // Each call writes its own row in a vector already at full size, so the rows need no lock and
  // stay in order.
  ParallelFor(rows.size(), jobs, [&](std::size_t i) {
    SweepRow& row = rows[i];
    row.value = SweepValue(sweep.range, i);
    std::vector<std::string> texts = sweep.entries;
    texts[sweep.varied] = EntryText(row.value);
    // Made after the varied text is replaced, as the views point into `texts`.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    row.result = CatchingErrors([&] { return ResultOf(Calculate(sweep.model, views)); });
  });
  return rows;
}

// A row without bounds leaves the two number columns empty but keeps their tabs, so the text stays
// in the fifth column.
std::string SweepTsv(const SweepRow& row) {
  const bool bounds = row.result.kind == ResultKind::Bounds;
  std::string line = JsonNumber(row.value);
  line += '\t';
  line += bounds ? "bounds" : row.result.kind == ResultKind::Refusal ? "refusal" : "error";
  line += '\t';
  if (bounds) line += JsonNumber(row.result.lower);
  line += '\t';
  if (bounds) line += JsonNumber(row.result.upper);
  line += '\t';
  line += row.result.text;
  return line;
}

std::string SweepJson(const SweepRow& row) {
  // Drops the opening brace of the result's object to put the value first; this needs Json() to
  // start with "{" and hold at least one member.
  return "{\"value\":" + JsonNumber(row.value) + "," + row.result.Json().substr(1);
}

}  // namespace tovek::cli
