// SPDX-License-Identifier: MIT
#include "planner/heat_map_grid.h"

#include <string_view>
#include <variant>

#include "planner/heat_map_range.h"
#include "planner/table_csv.h"
#include "questions/answer_request.h"
#include "questions/executor.h"
#include "questions/request.h"
#include "render/render.h"

namespace tovek::planner {
namespace {

using questions::Model;

// Empty fields are kept: n separators give n + 1 parts, and an empty text gives one empty part.
// The positions of the TSV's fields depend on this.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A refused grid has a message and no cells, which is what Empty() tests.
HeatMapGrid Refused(HeatMapGrid grid, std::string message) {
  grid.message = std::move(message);
  return grid;
}

// Where a range cannot be drawn around an entry, the page's own refusal
// says why; an entry it accepts is written otherwise than as a plain
// decimal of at most 18 digits, or lies too near zero for its steps.
std::string NoRangeMessage(Model model, std::span<const std::string> entries, const questions::EntryWords& entry) {
  const questions::Answer page = questions::AnswerPage(model, entries);
  if (!std::holds_alternative<questions::BracketAnswer>(page)) return render::Sentence(page);
  return "「" + std::string(entry.label) + "」の値のまわりには表を作れません（18桁までの小数で書いてください）";
}

// The cells of the answer, whose rows vary the entry first in the page's
// order, in the grid's orientation, worded as the TSV words them.
void FillCells(HeatMapGrid& grid, const questions::HeatmapAnswer& answer, bool transposed) {
  // The table's first line holds the column heads and each line's first field the row's value,
  // hence the i + 1 and j + 1 below. The at() calls throw if the text has fewer lines or fields
  // than the answer has cells.
  const std::vector<std::string> lines = Split(grid.table, '\n');
  const std::size_t rows = answer.row_values.size(), columns = answer.column_values.size();
  grid.vertical_values = transposed ? answer.column_values : answer.row_values;
  grid.horizontal_values = transposed ? answer.row_values : answer.column_values;
  grid.cells.resize(rows * columns);
  for (std::size_t i = 0; i < rows; ++i) {
    const std::vector<std::string> fields = Split(lines.at(i + 1), '\t');
    for (std::size_t j = 0; j < columns; ++j) {
      const questions::HeatmapCell& cell = answer.cells[i * columns + j];
      // For an answer of 2 rows and 3 columns, transposed, the cell at row 0, column 2 is read
      // from index 2 and stored at 2 × 2 + 0 = 4: row 2, column 0 of a grid two wide, as At()
      // counts it.
      HeatMapCell& shown = grid.cells[transposed ? j * rows + i : i * columns + j];
      shown.has_bounds = cell.has_bounds;
      shown.upper = cell.has_bounds ? cell.bounds.Upper : 1;
      shown.text = fields.at(j + 1);
    }
  }
}

}  // namespace

// Replaces the two varied entries by ranges around their typed values, sends all entries as one
// heatmap request, and turns the answer into cells. A refusal at any step returns a grid with its
// model and axes set, a message and no cells.
HeatMapGrid ComputeHeatMap(Model model, std::span<const std::string> entries, std::size_t vertical,
                           std::size_t horizontal, questions::Executor& executor) {
  HeatMapGrid grid;
  grid.model = model;
  grid.vertical = vertical;
  grid.horizontal = horizontal;
  if (model == Model::History) return Refused(grid, "感度の表は定額と定率のページのものです");
  const auto page = questions::PageEntries(model);
  // The loop below indexes both page and entries by the two axes without a check, so this must
  // come first.
  if (entries.size() != page.size() || vertical >= page.size() || horizontal >= page.size() ||
      vertical == horizontal) {
    return Refused(grid, "感度の表には、ページの違う入力を二つ選んでください");
  }
  // A copy takes the ranges; `entries` stays as typed, for the second range and for the page's
  // refusal in NoRangeMessage.
  std::vector<std::string> texts(entries.begin(), entries.end());
  for (const std::size_t varied : {vertical, horizontal}) {
    auto range = HeatMapRange(page[varied], entries[varied]);
    if (!range) return Refused(grid, NoRangeMessage(model, entries, page[varied]));
    texts[varied] = std::move(*range);
  }
  std::vector<std::string_view> words{"heatmap", questions::ModelName(model)};
  // The words are views into `texts`, so `texts` must be complete before this and stay unchanged
  // while they are used.
  for (const std::string& text : texts) words.emplace_back(text);
  const auto matched = questions::MatchRequest(words, {}, questions::Source::Arguments);
  if (const auto* usage = std::get_if<questions::UsageAnswer>(&matched)) return Refused(grid, usage->reason);
  const questions::Answer answer = questions::AnswerRequest(std::get<questions::Request>(matched), executor);
  const auto* heatmap = std::get_if<questions::HeatmapAnswer>(&answer);
  if (heatmap == nullptr) return Refused(grid, render::Sentence(answer));
  // Set before FillCells, which reads each cell's text from it. It keeps the answer's orientation
  // even where the cells are transposed.
  grid.table = render::Sentence(answer);
  // The answer's rows follow whichever entry comes first on the page. With vertical 1 and
  // horizontal 0 its rows are the horizontal axis, so the cells are turned.
  FillCells(grid, *heatmap, vertical > horizontal);
  // Either range starts kHeatMapPoint steps below the typed value, so that value has this index on
  // both axes, transposed or not.
  grid.point_row = kHeatMapPoint;
  grid.point_column = kHeatMapPoint;
  return grid;
}

HeatMapGrid ComputeHeatMap(Model model, std::span<const std::string> entries, std::size_t vertical,
                           std::size_t horizontal) {
  questions::SerialExecutor serial;
  return ComputeHeatMap(model, entries, vertical, horizontal, serial);
}

std::string HeatMapCsv(const HeatMapGrid& grid) { return grid.Empty() ? std::string() : TableCsv(grid.table); }

}  // namespace tovek::planner
