// SPDX-License-Identifier: MIT
// --plot for a sweep: the chart's words from the description, the marks of
// the planning answers, and the chart module that draws it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/plot_interface.h"
#include "questions/answer.h"
#include "questions/executor.h"
#include "questions/request.h"
#include "questions/sweep.h"
#include "render/sweep_chart_words.h"

namespace tovek::cli {

// What stops the chart before any work: the target's entry (an error or a
// refusal answer), or a file that cannot be created (the system's reason,
// in `cannot_write`).
struct ChartCheck {
  std::optional<questions::Answer> answer;
  std::string cannot_write;
};
ChartCheck CheckChart(const questions::Request& request);

// A sweep's points as its chart draws them, gathered as the rows stream
// by: the rows, evenly spaced on the chart's axis, fall into at most one
// column for each pixel of the chart's width, and each column is one
// point whose band spans the bounds of every row in it. A column of rows
// that all have no bounds breaks the band.
class SweepChartPoints {
 public:
  explicit SweepChartPoints(std::size_t rows);
  // Row i, in order.
  void Add(std::size_t i, const questions::SweepRow& row);
  const std::vector<TovekChartPoint>& Points() const { return points_; }
  // The same against the base-10 logarithm of each column's value.
  std::vector<TovekChartPoint> PointsByExponent() const;
  // Whether some row's value is not a normal double, as 1e-4931 is not.
  bool BeyondDouble() const { return beyond_double_; }

 private:
  std::size_t rows_;
  std::vector<TovekChartPoint> points_;
  std::vector<double> logs_;  // beside points_
  bool beyond_double_ = false;
};

// Draws the sweep's chart into the request's --plot file; empty on
// success, else why not.
std::string DrawSweepChart(const questions::SweepPlan& plan, const SweepChartPoints& points,
                           const questions::Request& request, questions::Executor& executor);

// Draws a curve's chart, ruin within t against t, with the page's bracket
// of ruin ever at the right, into the request's --plot file.
std::string DrawCurveChart(const questions::CurveAnswer& curve, const questions::Request& request);

// Draws a fan's chart: the capital's percentiles against the bets, and
// the ruin threshold, into the request's --plot file.
std::string DrawFanChart(const questions::FanAnswer& fan, const questions::Request& request);

// Draws the chart of an answer that has one, a curve's or a fan's, into
// the request's --plot file; empty on success or when the answer has no
// chart (a refusal, say), else why not.
std::string DrawChart(const questions::Answer& answer, const questions::Request& request);

// The chart's words, which the planner's chart says too.
using render::ChartTitle;
using render::ChartXTitle;

}  // namespace tovek::cli
