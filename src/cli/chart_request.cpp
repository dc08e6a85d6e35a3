// SPDX-License-Identifier: MIT
#include "cli/chart_request.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "cli/whole_file.h"
#include "plot/plot_interface.h"
#include "questions/answer_request.h"
#include "questions/chart_percent.h"
#include "questions/entries.h"
#include "render/chart_labels.h"
#include "render/fan_chart_words.h"
#include "render/render.h"
#include "render/sweep_chart_words.h"

namespace tovek::cli {
namespace {

using namespace questions;

const Form* FormOf(Question question, Model model) {
  for (const Form& form : Forms()) {
    if (form.question == question && form.model == model) return &form;
  }
  return nullptr;
}

// The request of `question` on the sweep's page, its entries taken by name
// from the sweep's, with the target for TARGET.
std::optional<Request> PlanningRequest(const SweepPlan& plan, Question question, const std::string& target) {
  const Form* form = FormOf(question, plan.model);
  if (form == nullptr) return std::nullopt;
  const Entries page(PageForm(plan.model), plan.entries);
  Request request{form, {}, {}};
  for (const EntryWords& entry : form->entries) {
    request.entries.push_back(entry.name == "TARGET" ? target : page.Text(entry.name));
  }
  return request;
}

std::string_view VariedName(const SweepPlan& plan) { return plan.varied_words->name; }

// The planning answers the chart marks: the capital for the target when
// the capital varies, the bet rate for the target and the Kelly rate when
// the bet rate does. A question without an answer marks nothing.
struct Mark {
  double value;
  std::string label;
};

std::vector<Mark> Marks(const SweepPlan& plan, const std::optional<std::string>& target,
                        Executor& executor) {
  std::vector<Mark> marks;
  const auto ask = [&](Question question) -> Answer {
    const std::optional<Request> request = PlanningRequest(plan, question, target.value_or(""));
    if (!request) return RefusalAnswer{};
    return AnswerRequest(*request, executor);
  };
  if (VariedName(plan) == "CAPITAL" && target) {
    const Answer answer = ask(Question::Capital);
    if (const auto* a = std::get_if<TargetAnswer>(&answer)) {
      marks.push_back({static_cast<double>(a->exact), render::TargetMarkLabel(*a)});
    }
  }
  if (VariedName(plan) == "BET_RATE") {
    if (target) {
      const Answer answer = ask(Question::BetRate);
      if (const auto* a = std::get_if<TargetAnswer>(&answer)) {
        marks.push_back({static_cast<double>(a->exact), render::TargetMarkLabel(*a)});
      }
    }
    const Answer answer = ask(Question::Kelly);
    if (const auto* a = std::get_if<KellyAnswer>(&answer)) {
      marks.push_back({static_cast<double>(a->bet_rate), render::KellyMarkLabel(*a)});
    }
  }
  return marks;
}

// Found from where tovek-calc itself lies: bin/../lib/tovek/plugins once
// installed, src/cli/../plot in the build tree.
std::filesystem::path ModulePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  for (const char* relative : {TOVEK_PLOT_MODULE_FROM_BIN, "../plot/tovek-plot.so"}) {
    const std::filesystem::path module = self.parent_path() / relative;
    if (std::filesystem::exists(module, error)) return module;
  }
  return self.parent_path() / TOVEK_PLOT_MODULE_FROM_BIN;  // for the message
}

}  // namespace

ChartCheck CheckChart(const Request& request) {
  ChartCheck check;
  const std::string& path = request.options.plot;
  if (path.empty()) return check;
  if (std::optional<Answer> refused = RefusedChartPercents(request)) {
    check.answer = std::move(refused);
    return check;
  }
  // Asked now, as the write will go (a file made beside it and removed
  // again, or the file itself), so that a chart that cannot be written
  // stops the work before it runs, with the system's reason.
  check.cannot_write = CheckWholeFile(path);
  return check;
}

namespace {

// Told by the chart module before a fatal error of Qt ends tovek-calc.
void SayFatal(const char* message) { std::fprintf(stderr, "tovek-calc: %s\n", message); }

// The chart module's call `name`, after its version is checked, draws the
// chart; tovek-calc writes it, SVG where `path` ends in .svg, else PNG.
template <typename Chart>
std::string SaveChart(const Chart& chart, const char* name, const std::string& path) {
  const std::filesystem::path module = ModulePath();
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return "the chart module is missing (" + std::string(dlerror()) + ")";
  // The module stays loaded: Qt keeps threads and handlers until exit.
  using Version = unsigned (*)();
  using Draw = TovekChartFile (*)(const Chart*, int, TovekPlotFatal);
  const auto version = reinterpret_cast<Version>(dlsym(handle, "tovek_plot_interface_version"));
  if (version == nullptr || version() != TOVEK_PLOT_INTERFACE_VERSION) {
    return "the chart module " + module.string() + " is of another version (" +
           (version ? std::to_string(version()) : std::string("none")) + ", not " +
           std::to_string(TOVEK_PLOT_INTERFACE_VERSION) + ")";
  }
  const auto draw = reinterpret_cast<Draw>(dlsym(handle, name));
  if (draw == nullptr) return "the chart module has no " + std::string(name);
  // Charts are files: no display is needed, whatever the session has.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const TovekChartFile file = draw(&chart, path.ends_with(".svg") ? 0 : 1, SayFatal);
  if (file.size == 0) return "cannot write " + path + ": the chart could not be painted";
  return WriteWholeFile(path, file.data, file.size);
}

std::string SaveChart(const TovekSweepChart& chart, const std::string& path) {
  return SaveChart(chart, "tovek_plot_draw_sweep_chart", path);
}

// The words and numbers every chart shares: title, axis, target and floor.
struct ChartWords {
  std::string title, x_title, band_label, reference_label;
};

TovekSweepChart PlainChart(const ChartWords& words, const Request& request, bool log_x) {
  TovekSweepChart chart{};
  chart.title = words.title.c_str();
  chart.x_title = words.x_title.c_str();
  chart.band_label = words.band_label.c_str();
  chart.reference_label = words.reference_label.c_str();
  chart.log_x = log_x ? 1 : 0;
  if (request.options.target) {
    chart.has_target = 1;
    chart.target = ChartPercent(*request.options.target);
  }
  if (request.options.floor) {
    chart.has_floor = 1;
    chart.floor = ChartPercent(*request.options.floor);
  }
  return chart;
}

}  // namespace

SweepChartPoints::SweepChartPoints(std::size_t rows) : rows_(rows) {}

void SweepChartPoints::Add(std::size_t i, const SweepRow& row) {
  constexpr std::size_t kColumns = TOVEK_PLOT_CHART_WIDTH;
  const std::size_t column = rows_ <= kColumns ? i : i * kColumns / rows_;
  const auto* bracket = std::get_if<BracketAnswer>(&row.answer);
  if (!(row.chart_value >= std::numeric_limits<double>::min() && row.chart_value <= std::numeric_limits<double>::max())) {
    beyond_double_ = true;
  }
  if (column == points_.size()) {
    points_.push_back({row.chart_value, 0, 0, 0});
    logs_.push_back(row.chart_log10);
  }
  TovekChartPoint& point = points_.back();
  // The last column stands at the last value, so that the axis reaches it.
  if (i + 1 == rows_) {
    point.value = row.chart_value;
    logs_.back() = row.chart_log10;
  }
  if (bracket == nullptr) return;
  const auto lower = static_cast<double>(bracket->bounds.Lower);
  const auto upper = static_cast<double>(bracket->bounds.Upper);
  point.lower = point.has_bounds ? std::min(point.lower, lower) : lower;
  point.upper = point.has_bounds ? std::max(point.upper, upper) : upper;
  point.has_bounds = 1;
}

std::vector<TovekChartPoint> SweepChartPoints::PointsByExponent() const {
  std::vector<TovekChartPoint> points = points_;
  for (std::size_t k = 0; k < points.size(); ++k) points[k].value = logs_[k];
  return points;
}

std::string DrawSweepChart(const SweepPlan& plan, const SweepChartPoints& sweep, const Request& request,
                           Executor& executor) {
  // A logarithmic range beyond a double's normal numbers (from 1e-4931, say)
  // is drawn against the exponent itself, on a plain axis that says so.
  const bool by_exponent = plan.logarithmic && sweep.BeyondDouble();
  ChartWords words{ChartTitle(plan), ChartXTitle(plan), "破産確率の範囲（下限〜上限）", ""};
  if (by_exponent) words.x_title += "の常用対数";
  const std::vector<TovekChartPoint>& points = by_exponent ? sweep.PointsByExponent() : sweep.Points();
  const std::vector<Mark> marks = Marks(plan, request.options.target, executor);
  std::vector<TovekChartMark> plain_marks;
  for (const Mark& mark : marks) {
    if (!by_exponent) {
      plain_marks.push_back({mark.value, mark.label.c_str()});
    } else if (mark.value > 0) {
      plain_marks.push_back({std::log10(mark.value), mark.label.c_str()});
    }
  }
  TovekSweepChart chart = PlainChart(words, request, plan.logarithmic && !by_exponent);
  chart.points = points.data();
  chart.point_count = points.size();
  chart.marks = plain_marks.data();
  chart.mark_count = plain_marks.size();
  return SaveChart(chart, request.options.plot);
}

std::string DrawCurveChart(const CurveAnswer& curve, const Request& request) {
  std::string title(PageName(request.form->model));
  const Entries entries(*request.form, request.entries);
  for (const EntryWords& words : PageEntries(request.form->model)) {
    title += "　" + std::string(words.label) + " " + entries.Text(words.name) + std::string(words.unit);
  }
  title += "　" + std::to_string(curve.result.bets) + "回まで";
  const ChartWords words{title, "賭けの回数", "t回以内の破産確率（下限〜上限）", "回数を限らない破産確率（頁の範囲）"};
  std::vector<TovekChartPoint> points;
  for (const auto& point : curve.points) {
    points.push_back({static_cast<double>(point.bets), true, static_cast<double>(point.lower),
                      static_cast<double>(point.upper)});
  }
  TovekSweepChart chart = PlainChart(words, request, true);
  chart.points = points.data();
  chart.point_count = points.size();
  chart.has_reference = 1;
  chart.reference_lower = static_cast<double>(curve.ever.Lower);
  chart.reference_upper = static_cast<double>(curve.ever.Upper);
  return SaveChart(chart, request.options.plot);
}

std::string DrawFanChart(const FanAnswer& fan, const Request& request) {
  const Entries entries(*request.form, request.entries);
  const std::string title = render::FanChartTitle(
      fan, std::filesystem::path(entries.History("HISTORY")).filename().string(), entries.Text("CAPITAL"));
  std::vector<TovekFanPoint> points;
  for (const history::FanPoint& point : fan.paths.fan) {
    TovekFanPoint plain{static_cast<double>(point.bets), {}};
    for (std::size_t q = 0; q < point.capital.size(); ++q) plain.capital[q] = point.capital[q].value;
    points.push_back(plain);
  }
  // The ruin line's words are the chart's own, as the window's fan has them.
  const TovekFanChart chart{title.c_str(), points.data(), points.size(), 0, nullptr};
  return SaveChart(chart, "tovek_plot_draw_fan_chart", request.options.plot);
}

std::string DrawChart(const Answer& answer, const Request& request) {
  if (const auto* curve = std::get_if<CurveAnswer>(&answer)) return DrawCurveChart(*curve, request);
  if (const auto* fan = std::get_if<FanAnswer>(&answer)) return DrawFanChart(*fan, request);
  return {};
}

}  // namespace tovek::cli
