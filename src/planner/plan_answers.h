// SPDX-License-Identifier: MIT
// The answers of the 資金計画 panel, from a page's entries and a target: the
// capital for the target, the bet rate for it and the Kelly rate, each as
// tovek-calc answers the same words, and on the fixed ratio the chart of
// ruin over the bet rate with those rates and the one chosen marked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "planner/planner_answers.h"
#include "plot/sweep_chart_data.h"
#include "questions/description.h"

namespace tovek::planner {

// The words tovek-calc takes for `question` on the page: the form's
// entries taken by name from the page's, with `target` for the one the
// page does not hold, TARGET. Empty where the page has no such form.
std::vector<std::string> PlanWords(questions::Question question, questions::Model model,
                                   const std::vector<std::string>& entries, const std::string& target);

// The sweep's range of the bet rate, FROM:TO:STEP, that holds every one
// of `rates` (％) with room beside them: 200 steps to a round top.
std::string BetRateRange(const std::vector<double>& rates);

struct PlanAsked {
  questions::Model model;
  std::vector<std::string> entries;  // the page's
  std::string target;
  std::string accepted_target;       // the last target answered for
};

struct PlanAnswers {
  // The page's entries are refused: their message stands beside them.
  bool page_refused = false;
  // The target is refused: the message stands beside it, and the answers
  // keep their last values.
  std::optional<std::string> target_refusal;
  // Each question's sentence, or its refusal (a page on which no capital
  // reaches the target, say); none where the page has no such question.
  std::optional<Shown> capital;
  std::optional<Shown> bet_rate;
  std::optional<Shown> kelly;
  // The chart of the bet rates, and each point's readout.
  std::optional<plot::SweepChart> chart;
  std::vector<QString> readouts;
  std::string sweep_range;
};

PlanAnswers AskPlan(const PlanAsked& asked, const AnswerContext& context);

}  // namespace tovek::planner
