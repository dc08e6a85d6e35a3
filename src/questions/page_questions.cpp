// SPDX-License-Identifier: MIT
// The pages themselves, and the sweep of a page's answer over a range.
#include <string>
#include <vector>

#include "questions/answer_request.h"
#include "questions/entries.h"
#include "questions/entry_words.h"
#include "questions/form_families.h"
#include "questions/request.h"
#include "questions/sweep.h"
#include "ruin/decimal_separator.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"

namespace tovek::questions {
namespace {

using namespace entry_words;

Answer OfOutcome(const RuinOutcome& outcome) {
  if (outcome.IsRefusal()) return RefusalAnswer{std::string(outcome.RefusalMessage())};
  return BracketAnswer{outcome.Bounds()};
}

// The page's texts, converted and tested by the page in its own order.
Answer FixedAmountPage(const Entries& e, const Request&, planning::Executor&) {
  return OfOutcome(CalcFixedAmount(e.Text("WIN_RATE"), e.Text("WIN_AMOUNT"), e.Text("LOSS_AMOUNT"),
                                   e.Text("CAPITAL")));
}

Answer FixedRatioPage(const Entries& e, const Request&, planning::Executor&) {
  return OfOutcome(CalcFixedRatio(e.Text("WIN_RATE"), e.Text("RATIO"), e.Text("BET_RATE"), e.Text("CAPITAL"),
                                  e.Text("THRESHOLD")));
}

// A sweep is planned and streamed by the program, row by row.
Answer SweepAsOne(const Entries&, const Request&, planning::Executor&) {
  return UsageAnswer{"sweep answers with many rows"};
}

// The most cells a heatmap computes and writes.
constexpr std::size_t kMostHeatmapCells = 100'000;

// One ranged entry, planned as a sweep of it alone: the other ranged entry
// stands as a plain number while the range is read.
std::variant<SweepPlan, Answer> PlanOne(const Entries& e, std::string_view other) {
  Request alone{&e.FormOf(), {}, {}};
  for (const EntryWords& words : e.FormOf().entries) {
    alone.entries.push_back(words.name == other ? std::string("1") : e.Text(words.name));
  }
  return PlanSweep(alone);
}

HeatmapCell CellOf(const Answer& answer) {
  if (const auto* bracket = std::get_if<BracketAnswer>(&answer)) return {true, bracket->bounds, false, {}};
  if (const auto* refusal = std::get_if<RefusalAnswer>(&answer)) return {false, {}, true, refusal->message};
  if (const auto* error = std::get_if<ErrorAnswer>(&answer)) return {false, {}, false, error->message};
  return {false, {}, false, "no answer"};
}

// The page's bracket at every pair of values of two ranged entries, each
// written as a sweep's range, on `executor`.
Answer Heatmap(const Entries& e, const Request&, planning::Executor& executor) {
  std::vector<std::string_view> ranged;
  for (const EntryWords& words : e.FormOf().entries) {
    if (e.Text(words.name).find(':') != std::string::npos) ranged.push_back(words.name);
  }
  if (ranged.size() != 2) {
    return UsageAnswer{"a heatmap varies exactly two entries, each written FROM:TO:STEP or FROM:TO:logN"};
  }
  const auto rows = PlanOne(e, ranged[1]);
  if (const auto* wrong = std::get_if<Answer>(&rows)) return *wrong;
  const auto columns = PlanOne(e, ranged[0]);
  if (const auto* wrong = std::get_if<Answer>(&columns)) return *wrong;
  const SweepPlan& r = std::get<SweepPlan>(rows);
  const SweepPlan& c = std::get<SweepPlan>(columns);
  if (r.points > kMostHeatmapCells / c.points) {
    return UsageAnswer{"a heatmap gives at most " + std::to_string(kMostHeatmapCells) + " cells"};
  }
  HeatmapAnswer answer{ranged[0], ranged[1], {}, {}, std::vector<HeatmapCell>(r.points * c.points)};
  for (std::size_t i = 0; i < r.points; ++i) answer.row_values.push_back(SweepValue(r, i, '.'));
  for (std::size_t j = 0; j < c.points; ++j) answer.column_values.push_back(SweepValue(c, j, '.'));
  // The texts handed to the page, the two varied ones found by name once,
  // before the cells run on many threads.
  std::vector<std::string> base;
  std::size_t row_at = 0, column_at = 0;
  for (const EntryWords& words : e.FormOf().entries) {
    if (words.name == answer.row_entry) row_at = base.size();
    if (words.name == answer.column_entry) column_at = base.size();
    base.push_back(e.Text(words.name));
  }
  const char separator = DecimalSeparator();
  executor.ForEach(answer.cells.size(), [&](std::size_t k) {
    std::vector<std::string> texts = base;
    texts[row_at] = SweepValue(r, k / c.points, separator);
    texts[column_at] = SweepValue(c, k % c.points, separator);
    answer.cells[k] = CellOf(AnswerPage(e.FormOf().model, texts));
  });
  return answer;
}

constexpr std::array<std::string_view, 1> kHeatmapOptions{"jobs"};

constexpr std::array<std::string_view, 4> kSweepOptions{"plot", "target", "floor", "jobs"};

constexpr std::array<Form, 2> kPageForms{{
    {Question::Page, "fixed-amount", Model::FixedAmount, false, kNone, kAmountPage, kNoOptions, FixedAmountPage, true},
    {Question::Page, "fixed-ratio", Model::FixedRatio, false, kNone, kRatioPage, kNoOptions, FixedRatioPage, true},
}};

constexpr std::array<Form, 4> kSweepForms{{
    {Question::Sweep, "sweep", Model::FixedAmount, true, kNone, kAmountPage, kSweepOptions, SweepAsOne, false,
     "answers with many rows", FormOutput::Rows},
    {Question::Sweep, "sweep", Model::FixedRatio, true, kNone, kRatioPage, kSweepOptions, SweepAsOne, false,
     "answers with many rows", FormOutput::Rows},
    {Question::Heatmap, "heatmap", Model::FixedAmount, true, kNone, kAmountPage, kHeatmapOptions, Heatmap, false,
     "answers with a grid"},
    {Question::Heatmap, "heatmap", Model::FixedRatio, true, kNone, kRatioPage, kHeatmapOptions, Heatmap, false,
     "answers with a grid"},
}};

}  // namespace

std::span<const Form> PageForms() { return kPageForms; }
std::span<const Form> SweepForms() { return kSweepForms; }

}  // namespace tovek::questions
