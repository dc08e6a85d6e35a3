// SPDX-License-Identifier: MIT
#include "render/sweep_chart_words.h"

namespace tovek::render {
namespace {

using namespace questions;

// Makes the titles of a sweep's chart from the page's description and the entries of the plan.
// Range keeps the first two parts of the varied entry's colon-separated text, so "100:300:50" is
// shown as "100〜300".
std::string Range(const std::string& text) {
  const std::size_t first = text.find(':');
  const std::size_t second = text.find(':', first + 1);
  return text.substr(0, first) + "〜" + text.substr(first + 1, second - first - 1);
}

}  // namespace

std::string ChartTitle(const SweepPlan& plan) {
  std::string title(PageName(plan.model));
  const std::span<const EntryWords> words = PageEntries(plan.model);
  // The description's entries and plan.entries run in the same order, so one index serves both.
  for (std::size_t i = 0; i < words.size(); ++i) {
    title += "　" + std::string(words[i].label) + " ";
    title += words[i].name == plan.varied_words->name ? Range(plan.entries[i]) : plan.entries[i];
    title += words[i].unit;
  }
  return title;
}

std::string ChartXTitle(const SweepPlan& plan) {
  const EntryWords& w = *plan.varied_words;
  std::string title(w.label);
  // An entry without a unit gets no empty parentheses.
  if (!w.unit.empty()) title += "（" + std::string(w.unit) + "）";
  return title;
}

}  // namespace tovek::render
