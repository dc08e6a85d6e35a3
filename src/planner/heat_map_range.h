// SPDX-License-Identifier: MIT
// The values the heat map varies an entry over: a range of the sweep's
// grammar around the value the user typed, inside the entry's own range,
// with the typed value itself one of its points so that the user's cell is
// the page's answer for the entries as typed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "questions/description.h"

namespace tovek::planner {

// The points on each side of the heat map.
inline constexpr std::size_t kHeatMapSide = 24;
// Where the typed value falls among them, counted from the lowest.
inline constexpr std::size_t kHeatMapPoint = 12;

// The two entries a model's heat map varies at first: the win rate and the
// payoff (定額's win amount against its fixed loss, 定率's 利益/損失).
struct HeatMapAxes {
  std::size_t vertical;
  std::size_t horizontal;
};
HeatMapAxes DefaultHeatMapAxes(questions::Model model);

// "FROM:TO:STEP" of kHeatMapSide points, the typed value the
// kHeatMapPoint-th, in steps of 1, 2 or 5 times a power of ten, none
// outside the entry's range; nothing where the text is not a plain
// positive decimal inside it (the page then says why, or the text is
// written otherwise than the grid's points can be).
std::optional<std::string> HeatMapRange(const questions::EntryWords& entry, std::string_view typed);

}  // namespace tovek::planner
