// SPDX-License-Identifier: MIT
#include "questions/chart_percent.h"

#include <span>

#include "planning/planning_refusals.h"
#include "questions/answer_request.h"
#include "ruin/entry_grammar.h"
#include "ruin/entry_range.h"

namespace tovek::questions {

// Screens the chart's percentage texts, target before floor, and converts a checked one to a
// double. Each check runs inside Catching, so a text that does not parse comes back as an
// ErrorAnswer.
std::optional<Answer> RefusedChartPercents(const Request& request) {
  const OptionValues& o = request.options;
  for (const std::optional<std::string>* text : {&o.target, &o.floor}) {
    if (!*text) continue;
    const bool target = text == &o.target;
    const Answer percent = Catching([&]() -> Answer {
      if (!InEntryRange(EntryRange::Percent, ParseEntryNumber(**text))) {
        return RefusalAnswer{std::string(target ? planning::kTargetRefusal : planning::kFloorRefusal)};
      }
      // Only marks a pass for the test below; it is never returned.
      return BracketAnswer{};
    }, std::span(&**text, 1));
    if (!std::holds_alternative<BracketAnswer>(percent)) return percent;
  }
  return std::nullopt;
}

// Catches nothing, so RefusedChartPercents must have passed the text first.
double ChartPercent(const std::string& text) { return static_cast<double>(ParseEntryNumber(text)); }

}  // namespace tovek::questions
