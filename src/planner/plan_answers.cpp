// SPDX-License-Identifier: MIT
#include "planner/plan_answers.h"

#include <cmath>
#include <string_view>
#include <variant>

#include "planner/panel_question.h"
#include "questions/entries.h"
#include "questions/request.h"
#include "questions/sweep.h"
#include "render/chart_labels.h"
#include "render/render.h"
#include "render/sweep_chart_words.h"

namespace tovek::planner {
namespace {

using questions::Answer;
using questions::Model;
using questions::Question;

constexpr std::string_view kBetRateName = "BET_RATE";

std::vector<std::string> PageWords(Model model, const std::vector<std::string>& entries) {
  std::vector<std::string> words{std::string(questions::ModelName(model))};
  words.insert(words.end(), entries.begin(), entries.end());
  return words;
}

// The bet rate among the fixed ratio's entries.
std::size_t BetRateIndex() { return *PageIndexOf(Model::FixedRatio, kBetRateName); }

// `sweep fixed-ratio …` with the bet rate's entry as the range.
std::vector<std::string> SweepWords(const std::vector<std::string>& entries, const std::string& range) {
  std::vector<std::string> words{"sweep"};
  for (const std::string& word : PageWords(Model::FixedRatio, entries)) words.push_back(word);
  words[2 + BetRateIndex()] = range;
  return words;
}

// The text column of the sweep's TSV row, the one renderer's.
std::string RowText(const questions::SweepRow& row) {
  const std::string tsv = render::SweepTsv(row);
  return tsv.substr(tsv.rfind('\t') + 1);
}

// Each row its own point, as --plot draws a sweep of no more rows than the
// chart has columns.
plot::SweepChart BetRateChart(const questions::SweepPlan& plan, const std::vector<questions::SweepRow>& rows) {
  plot::SweepChart chart;
  chart.title = render::ChartTitle(plan);
  chart.x_title = render::ChartXTitle(plan);
  for (const questions::SweepRow& row : rows) {
    const auto* bracket = std::get_if<questions::BracketAnswer>(&row.answer);
    chart.points.push_back({row.chart_value, bracket != nullptr,
                            bracket ? static_cast<double>(bracket->bounds.Lower) : 0.0,
                            bracket ? static_cast<double>(bracket->bounds.Upper) : 0.0});
  }
  return chart;
}

// The marks tovek-calc's --plot draws on a sweep of the bet rate (the bet
// rate for the target, the Kelly rate), then the rate the page holds.
void MarkChart(plot::SweepChart& chart, const Answer& bet_rate, const Answer& kelly,
               const std::vector<std::string>& entries) {
  if (const auto* a = std::get_if<questions::TargetAnswer>(&bet_rate)) {
    chart.target = static_cast<double>(a->target);
    chart.marks.push_back({static_cast<double>(a->exact), render::TargetMarkLabel(*a)});
  }
  if (const auto* a = std::get_if<questions::KellyAnswer>(&kelly)) {
    chart.marks.push_back({static_cast<double>(a->bet_rate), render::KellyMarkLabel(*a)});
  }
  const questions::Entries page(questions::PageForm(Model::FixedRatio), entries);
  const std::size_t chosen = BetRateIndex();
  chart.marks.push_back({static_cast<double>(page.Percent(kBetRateName)),
                         render::EntryMarkLabel(questions::PageEntries(Model::FixedRatio)[chosen], entries[chosen])});
}

// The rates the chart must hold: the chosen one, the bet rate for the
// target and the Kelly rate, where answered.
std::vector<double> MarkedRates(const plot::SweepChart& marked) {
  std::vector<double> rates;
  for (const plot::ChartMark& mark : marked.marks) rates.push_back(mark.value);
  return rates;
}

void AddChart(PlanAnswers& answers, const PlanAsked& asked, const Answer& bet_rate, const Answer& kelly,
              const AnswerContext& context) {
  plot::SweepChart marked;
  MarkChart(marked, bet_rate, kelly, asked.entries);
  answers.sweep_range = BetRateRange(MarkedRates(marked));
  const std::vector<std::string> words = SweepWords(asked.entries, answers.sweep_range);
  const std::vector<std::string_view> views(words.begin(), words.end());
  auto matched = questions::MatchRequest(views, {}, questions::Source::Arguments);
  const auto* request = std::get_if<questions::Request>(&matched);
  if (request == nullptr) return;
  const auto planned = questions::PlanSweep(*request);
  const auto* plan = std::get_if<questions::SweepPlan>(&planned);
  if (plan == nullptr) return;
  const std::vector<questions::SweepRow> rows = questions::RunSweep(*plan, context.executor);
  plot::SweepChart chart = BetRateChart(*plan, rows);
  chart.target = marked.target;
  chart.marks = std::move(marked.marks);
  const questions::EntryWords& varied = *plan->varied_words;
  for (const questions::SweepRow& row : rows) {
    answers.readouts.push_back(QString::fromStdString(render::EntryMarkLabel(varied, row.value) + "：" + RowText(row)));
  }
  answers.chart = std::move(chart);
}

}  // namespace

std::vector<std::string> PlanWords(Question question, Model model, const std::vector<std::string>& entries,
                                   const std::string& target) {
  const questions::Form* form = PanelForm(question, model);
  if (form == nullptr) return {};
  return PanelWords(*form, model, std::span(&target, 1), entries);
}

// A top of 1, 2 or 5 times a power of ten above a quarter more than the
// largest rate, in 200 steps from the first; the whole of the bet rate's
// range where that would reach 100 ％.
std::string BetRateRange(const std::vector<double>& rates) {
  double most = 0;
  for (const double rate : rates) {
    if (std::isfinite(rate) && rate > most) most = rate;
  }
  if (most <= 0) most = 4;
  const double needed = most * 1.25;
  auto power = static_cast<long long>(std::floor(std::log10(needed)));
  int leading = 1;
  for (const int m : {1, 2, 5, 10}) {
    if (m * std::pow(10.0, static_cast<double>(power)) >= needed) {
      leading = m;
      break;
    }
  }
  if (leading == 10) {
    leading = 1;
    ++power;
  }
  if (leading * std::pow(10.0, static_cast<double>(power)) >= 100) return "0.5:99.5:0.5";
  // The step, a 200th of the top: 1 → 0.005, 2 → 0.01, 5 → 0.025.
  const std::string step_digits = leading == 1 ? "5" : leading == 2 ? "1" : "25";
  const long long step_power = leading == 2 ? power - 2 : power - 3;
  const std::string step = questions::DecimalText(false, step_digits, step_power, '.');
  const std::string top = questions::DecimalText(false, std::to_string(leading), power, '.');
  return step + ":" + top + ":" + step;
}

PlanAnswers AskPlan(const PlanAsked& asked, const AnswerContext& context) {
  PlanAnswers answers;
  // A page's questions: a history's read its file, with its panel's options.
  if (asked.model == Model::History) return answers;
  if (!IsAnswer(CalcAnswer(PageWords(asked.model, asked.entries), {}, context))) {
    answers.page_refused = true;
    return answers;
  }
  const auto answer_of = [&](Question question, const std::string& target) {
    return CalcAnswer(PlanWords(question, asked.model, asked.entries, target), {}, context);
  };
  const Answer capital = answer_of(Question::Capital, asked.target);
  // A refusal the last target answered is not: the target's.
  if (!IsAnswer(capital) && asked.target != asked.accepted_target &&
      IsAnswer(answer_of(Question::Capital, asked.accepted_target))) {
    answers.target_refusal = render::Sentence(capital);
    return answers;
  }
  answers.capital = ShownOf(capital);
  if (PanelForm(Question::BetRate, asked.model) == nullptr) return answers;
  const Answer bet_rate = answer_of(Question::BetRate, asked.target);
  const Answer kelly = answer_of(Question::Kelly, asked.target);
  answers.bet_rate = ShownOf(bet_rate);
  answers.kelly = ShownOf(kelly);
  AddChart(answers, asked, bet_rate, kelly, context);
  return answers;
}

}  // namespace tovek::planner
