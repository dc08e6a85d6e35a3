// SPDX-License-Identifier: MIT
#include "render/chart_labels.h"

#include "numeric/shown_decimal.h"
#include "render/planning_words.h"
#include "ruin/fixed_format.h"

namespace tovek::render {

// A chart's labels take the point whatever the region: the chart module
// writes them as they are.
std::string TargetMarkLabel(const questions::TargetAnswer& a) {
  if (a.capital) return "目標の資金 " + numeric::ShownText(a.shown, '.') + "万円";
  return "目標の賭け率 " + numeric::ShownText(a.shown, '.') + "％";
}

std::string KellyMarkLabel(const questions::KellyAnswer& a) {
  return std::string(kKellyName) + " " + FormatRuinPercent(a.bet_rate) + "％";
}

std::string EntryMarkLabel(const questions::EntryWords& words, const std::string& text) {
  return std::string(words.label) + " " + text + std::string(words.unit);
}

}  // namespace tovek::render
