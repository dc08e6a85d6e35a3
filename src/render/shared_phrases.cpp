// SPDX-License-Identifier: MIT
#include "render/shared_phrases.h"

#include "render/number_text.h"

namespace tovek::render {

// Words the phrases that several answers share. SimulatedChance turns proportions into percentages
// and leaves its parenthesis open, so the caller must close it; WorkRanOut is complete in itself.
std::string SimulatedChance(const planning::Estimate& e, std::uint64_t paths, std::uint64_t seed) {
  return Percent(ScaledPercent(e.value)) + "（95％区間 " + Percent(ScaledPercent(e.lower)) + "～" +
         Percent(ScaledPercent(e.upper)) + "、試行" + std::to_string(paths) + "回、シード" + std::to_string(seed);
}

std::string WorkRanOut(std::uint64_t bets) {
  return "（計算量の上限で" + std::to_string(bets) + "回までを計算し、その先に残る分は上限に含む）";
}

}  // namespace tovek::render
