// SPDX-License-Identifier: MIT
#include "planner/history_answers.h"

#include <array>
#include <filesystem>
#include <variant>

#include "planner/calc_answer.h"
#include "planner/refused_inputs.h"
#include "render/fan_chart_words.h"
#include "render/fan_table.h"

namespace tovek::planner {
namespace {

using questions::Answer;

// The page's entries of a history: its file, then its capital.
constexpr std::size_t kFileEntry = 0;
constexpr std::size_t kCapitalEntry = 1;

// Puts a question in the command's word order. Lead {"within", "1000"} gives within 1000 history
// FILE CAPITAL, while lead {"doubt"} with after {"1"} gives doubt history FILE CAPITAL 1.
std::vector<std::string> HistoryWords(const std::vector<std::string>& lead, const HistoryReading& reading,
                                      const std::vector<std::string>& after) {
  std::vector<std::string> words = lead;
  words.push_back("history");
  words.push_back(reading.path);
  words.push_back(reading.capital);
  words.insert(words.end(), after.begin(), after.end());
  return words;
}

// The reading's options go beside the words, not among them, so the words hold just the question,
// the file, the capital and what follows.
Answer Asked(const std::vector<std::string>& words, const HistoryReading& reading,
             const questions::HistorySource& histories, questions::Executor& executor) {
  return CalcAnswer(words, ReadingOptions(reading), AnswerContext{histories, executor});
}

plot::FanChart FanChartOf(const questions::FanAnswer& fan, const HistoryReading& reading) {
  plot::FanChart chart;
  // The title names the file without its directories.
  chart.title = render::FanChartTitle(fan, std::filesystem::path(reading.path).filename().string(), reading.capital);
  for (const auto& point : fan.paths.fan) {
    plot::FanChartPoint drawn{static_cast<double>(point.bets), {}};
    // Percentiles are matched by position, so the answer's must stand in the order of the chart's
    // and be at least as many.
    for (std::size_t q = 0; q < drawn.capital.size(); ++q) drawn.capital[q] = point.capital[q].value;
    chart.points.push_back(drawn);
  }
  return chart;
}

}  // namespace

// An option left unset adds no word, and an empty encoding counts as unset. ReadingOptions tests
// the same conditions, so an option added to one belongs in the other.
std::vector<std::string> OptionWords(const HistoryReading& reading) {
  std::vector<std::string> words;
  if (reading.column) words.insert(words.end(), {"--column", *reading.column});
  if (reading.unit) words.insert(words.end(), {"--unit", *reading.unit});
  if (!reading.encoding.empty()) words.insert(words.end(), {"--encoding", reading.encoding});
  if (reading.where) words.insert(words.end(), {"--where", *reading.where});
  if (reading.skip_bad) words.emplace_back("--skip-bad");
  return words;
}

PanelOptions ReadingOptions(const HistoryReading& reading) {
  PanelOptions options;
  if (reading.column) options.emplace_back("column", reading.column);
  if (reading.unit) options.emplace_back("unit", reading.unit);
  if (!reading.encoding.empty()) options.emplace_back("encoding", reading.encoding);
  if (reading.where) options.emplace_back("where", reading.where);
  // A switch has no value, which the empty optional says.
  if (reading.skip_bad) options.emplace_back("skip-bad", std::nullopt);
  return options;
}

Shown AskHistory(const std::vector<std::string>& lead, const HistoryReading& reading,
                 const std::vector<std::string>& after, const questions::HistorySource& histories,
                 questions::Executor& executor) {
  return ShownOf(Asked(HistoryWords(lead, reading, after), reading, histories, executor));
}

Shown HistoryRuin(const HistoryReading& reading, std::span<const std::string> accepted,
                  const questions::HistorySource& histories, questions::Executor& executor) {
  // With neither lead nor after, the words are just history FILE CAPITAL, the question of the
  // bracket.
  Shown shown = AskHistory({}, reading, {}, histories, executor);
  if (shown.answered) return shown;
  const std::array<std::string, 2> inputs{reading.path, reading.capital};
  // A probe holds a file and a capital in the order of `inputs`. They are put into a copy of the
  // reading, so column, unit, encoding, filter and skipping stay as chosen while these two vary.
  shown.refused = RefusedInputs(inputs, accepted, shown.sentence, [&](std::span<const std::string> probe) {
    HistoryReading asked = reading;
    asked.path = probe[kFileEntry];
    asked.capital = probe[kCapitalEntry];
    return Asked(HistoryWords({}, asked, {}), asked, histories, executor);
  });
  // Nothing typed anew may still be refused: the file changed on disk since
  // it last answered, or none has answered yet. The file is what changed.
  if (shown.refused.empty()) shown.refused = {kFileEntry};
  return shown;
}

FanShown AskFan(const std::string& horizon, const HistoryReading& reading,
                const questions::HistorySource& histories, questions::Executor& executor) {
  // The horizon belongs to the lead and so stands before "history": fan 1000 history FILE CAPITAL.
  const Answer answer = Asked(HistoryWords({"fan", horizon}, reading, {}), reading, histories, executor);
  FanShown shown{ShownOf(answer), std::nullopt, {}};
  // Any other kind of answer, a refusal among them, leaves the chart unset and the table empty,
  // while its words are still in `shown`.
  if (const auto* fan = std::get_if<questions::FanAnswer>(&answer)) {
    shown.chart = FanChartOf(*fan, reading);
    shown.table = render::FanTable(*fan);
  }
  return shown;
}

}  // namespace tovek::planner
