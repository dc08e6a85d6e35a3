// SPDX-License-Identifier: MIT
#include "render/sweep_render.h"

#include <vector>

#include "render/answer_json.h"
#include "render/json_writer.h"
#include "render/number_text.h"

namespace tovek::render {

using namespace questions;

namespace {

// Lays out a heat map's cells as a TSV grid and as nested JSON lists. A cell holds either bounds
// or a message, and CellText and CellJson make that choice for the two forms. Both walk the same
// flat vector of cells, stored row after row.
std::string CellText(const HeatmapCell& cell) { return cell.has_bounds ? Bracket(cell.bounds) : cell.message; }

std::string JsonList(const std::vector<std::string>& items) {
  std::string list = "[";
  for (const std::string& item : items) {
    // A list longer than its "[" already has an item. Items are joined as they are, so each must
    // be JSON already.
    if (list.size() > 1) list += ',';
    list += item;
  }
  return list + "]";
}

std::string CellJson(const HeatmapCell& cell) {
  JsonObject json;
  if (cell.has_bounds) {
    BracketFields(json, cell.bounds);
  } else {
    // The message alone does not say what kind it is, so the member's name tells a refusal from an
    // error.
    json.String(cell.refused ? "refusal" : "error", cell.message);
  }
  return json.Text();
}

}  // namespace

// A TSV grid: "ROW\COLUMN" and the column values, then a line for each row
// value with its cells.
std::string AnswerSentence(const HeatmapAnswer& a) {
  std::string grid(a.row_entry);
  grid += '\\';
  grid += a.column_entry;
  for (const std::string& value : a.column_values) {
    grid += '\t';
    grid += value;
  }
  for (std::size_t i = 0; i < a.row_values.size(); ++i) {
    grid += '\n';
    grid += a.row_values[i];
    for (std::size_t j = 0; j < a.column_values.size(); ++j) {
      grid += '\t';
      // With 3 columns, row 1 and column 2 read cell 1 * 3 + 2 = 5. The cells must therefore
      // number rows times columns.
      grid += CellText(a.cells[i * a.column_values.size() + j]);
    }
  }
  return grid;
}

std::string AnswerJson(const HeatmapAnswer& a) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < a.row_values.size(); ++i) {
    std::vector<std::string> cells;
    for (std::size_t j = 0; j < a.column_values.size(); ++j) {
      cells.push_back(CellJson(a.cells[i * a.column_values.size() + j]));
    }
    // The inner lists are finished text by now, so the same JsonList can wrap them again into a
    // list of rows.
    rows.push_back(JsonList(cells));
  }
  // The row and column values go in unquoted and have to be valid JSON numbers, while the entry
  // names are quoted as strings.
  return JsonObject()
      .String("kind", "answer")
      .String("question", "heatmap")
      .String("rows", a.row_entry)
      .String("columns", a.column_entry)
      .Raw("row_values", JsonList(a.row_values))
      .Raw("column_values", JsonList(a.column_values))
      .Raw("cells", JsonList(rows))
      .String("sentence", AnswerSentence(a))
      .Text();
}

}  // namespace tovek::render
