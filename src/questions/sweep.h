// SPDX-License-Identifier: MIT
// A sweep: one entry of a page varied over a range, the page's answer at
// each value.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "planning/executor.h"
#include "questions/answer.h"
#include "questions/request.h"

namespace tovek::questions {

// The most rows a sweep gives.
inline constexpr std::size_t kMostSweepRows = 1'000'000;

// A range: FROM:TO:STEP, linear, from FROM towards TO in steps of STEP > 0
// (down when TO is below FROM), TO included when a step lands on it; or
// FROM:TO:logN, N points spaced evenly in logarithm from FROM to TO, both
// ends included, which must then be positive. FROM = TO is one point.
// Linear values are FROM ± i·STEP, exact in decimal from the texts typed;
// logarithmic ones are rounded to 15 significant digits, so a decade is
// exact.
struct SweepPlan {
  Model model;
  std::size_t varied;                // where the range was typed, counted from 0
  const EntryWords* varied_words;    // its name, label and unit
  std::vector<std::string> entries;  // as typed, the varied one the range
  bool logarithmic;
  std::size_t points;
  // Linear: FROM and STEP as whole numbers of 10^scale, as digits.
  bool from_negative;
  std::string from_digits;
  std::string step_digits;
  long long scale;
  bool down;
  // Logarithmic.
  Extended log_from;
  Extended log_to;
};

// The plan of a sweep request, or why not: a usage answer for a range
// that is not one, an error answer for a FROM, TO or STEP that is not a
// number.
std::variant<SweepPlan, Answer> PlanSweep(const Request& request);

// The i-th value as a decimal text, with `separator` for the point.
std::string SweepValue(const SweepPlan& plan, std::size_t i, char separator);

struct SweepRow {
  std::string value;  // with "."
  double chart_value;
  double chart_log10;  // of the value, where it is positive: beyond a double's range too
  Answer answer;       // a bracket, a refusal or an error
};

// The page's answer at the i-th value.
SweepRow SweepRowAt(const SweepPlan& plan, std::size_t i);

// The page's answer at every value, on `executor`, in order.
std::vector<SweepRow> RunSweep(const SweepPlan& plan, planning::Executor& executor);

// A decimal ±digits × 10^exponent as an entry text: plain from 10^-6 to
// below 10^21, else with an exponent; no trailing zeros after the point.
std::string DecimalText(bool negative, std::string digits, long long exponent, char separator);

}  // namespace tovek::questions
