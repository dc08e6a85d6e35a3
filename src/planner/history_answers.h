// SPDX-License-Identifier: MIT
// The answers of the 取引の記録 panel: a history read with the options
// chosen from its file, asked as tovek-calc asks it and written by the one
// renderer, and its fan as the chart --plot draws.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "planner/answer_shown.h"
#include "planner/calc_answer.h"
#include "plot/fan_chart_data.h"
#include "questions/answer.h"
#include "questions/history_source.h"

namespace tovek::planner {

// How the history is read: the file, the capital, and the options chosen.
struct HistoryReading {
  std::string path;
  std::string capital;
  std::optional<std::string> column;
  std::optional<std::string> unit;
  std::string encoding;                // empty: told from the bytes
  std::optional<std::string> where;    // COLUMN=VALUE
  bool skip_bad = false;
};

// The options as tovek-calc's command line takes them.
std::vector<std::string> OptionWords(const HistoryReading& reading);
// The same options as a panel asks with them.
PanelOptions ReadingOptions(const HistoryReading& reading);

// The answer of `lead` (the question's words before "history"), then the
// history, its capital and `after` (doubt's target).
Shown AskHistory(const std::vector<std::string>& lead, const HistoryReading& reading,
                 const std::vector<std::string>& after, const questions::HistorySource& histories,
                 questions::Executor& executor);

// The history's bracket, as the window's 破産確率 shows it. A refusal stands
// beside the entries (0 the file, 1 the capital) that bring it about, found
// against `accepted`, the file and capital last answered for, by the page's
// rule; beside the file where neither was changed.
Shown HistoryRuin(const HistoryReading& reading, std::span<const std::string> accepted,
                  const questions::HistorySource& histories, questions::Executor& executor);

struct FanShown {
  Shown shown;
  std::optional<plot::FanChart> chart;  // nothing where the answer draws none
  std::string table;                    // render::FanTable's, empty with no chart
};
FanShown AskFan(const std::string& horizon, const HistoryReading& reading, const questions::HistorySource& histories,
                questions::Executor& executor);

}  // namespace tovek::planner
