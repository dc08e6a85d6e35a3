// SPDX-License-Identifier: MIT
// The heat map's grid: the page's answer at every pair of values of two
// entries around the user's point, asked of tovek-calc's heatmap question
// and worded by the one renderer.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "questions/description.h"
#include "questions/executor.h"

namespace tovek::planner {

struct HeatMapCell {
  bool has_bounds = false;
  long double upper = 1;  // the bracket's upper bound, what the colour shows
  std::string text;       // the bracket, or the page's refusal or error
};

struct HeatMapGrid {
  questions::Model model = questions::Model::FixedAmount;
  std::size_t vertical = 0, horizontal = 0;  // the entries, counted in the page's order
  std::vector<std::string> vertical_values, horizontal_values;  // ascending, with "."
  // Row after row, the lowest vertical value first.
  std::vector<HeatMapCell> cells;
  std::size_t point_row = 0, point_column = 0;  // the entries as typed
  // The heatmap's TSV grid as tovek-calc writes it.
  std::string table;
  // Why there is no grid; empty where there is one.
  std::string message;

  bool Empty() const { return cells.empty(); }
  const HeatMapCell& At(std::size_t row, std::size_t column) const {
    return cells.at(row * horizontal_values.size() + column);
  }
};

// The grid of `model`'s page over the entries `vertical` and `horizontal`
// (distinct), the other entries as typed, its cells computed on `executor`:
// where its signal is set, the cells not yet begun are not, and Stopped is
// thrown.
HeatMapGrid ComputeHeatMap(questions::Model model, std::span<const std::string> entries, std::size_t vertical,
                           std::size_t horizontal, questions::Executor& executor);

// The same on the calling thread alone.
HeatMapGrid ComputeHeatMap(questions::Model model, std::span<const std::string> entries, std::size_t vertical,
                           std::size_t horizontal);

// The table as comma-separated values (RFC 4180), fields quoted where
// they must be.
std::string HeatMapCsv(const HeatMapGrid& grid);

}  // namespace tovek::planner
