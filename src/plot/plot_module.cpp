// SPDX-License-Identifier: MIT
// The charts as a module that tovek-calc loads only when it draws one, so
// that a tovek-calc without --plot starts without Qt.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <functional>

#include "plot/fan_chart.h"
#include "plot/plot_interface.h"
#include "plot/sweep_chart.h"

namespace {

// Qt's own notes (a missing XDG_RUNTIME_DIR, say) are no concern of a
// command that writes a file; only its failure is.
void QuietUnlessFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "tovek-calc: %s\n", qPrintable(message));
}

tovek::plot::SweepChart ChartOf(const TovekSweepChart& plain) {
  tovek::plot::SweepChart chart;
  chart.title = plain.title;
  chart.x_title = plain.x_title;
  if (plain.band_label != nullptr) chart.band_label = plain.band_label;
  chart.log_x = plain.log_x != 0;
  for (size_t i = 0; i < plain.point_count; ++i) {
    const TovekChartPoint& p = plain.points[i];
    chart.points.push_back({p.value, p.has_bounds != 0, p.lower, p.upper});
  }
  if (plain.has_target != 0) chart.target = plain.target;
  if (plain.has_floor != 0) chart.floor = plain.floor;
  if (plain.has_reference != 0) {
    chart.reference = tovek::plot::ChartReference{plain.reference_lower, plain.reference_upper,
                                                  plain.reference_label != nullptr ? plain.reference_label : ""};
  }
  for (size_t i = 0; i < plain.mark_count; ++i) chart.marks.push_back({plain.marks[i].value, plain.marks[i].label});
  return chart;
}

tovek::plot::FanChart FanChartOf(const TovekFanChart& plain) {
  tovek::plot::FanChart chart;
  chart.title = plain.title;
  for (size_t i = 0; i < plain.point_count; ++i) {
    const TovekFanPoint& p = plain.points[i];
    chart.points.push_back({p.bets, {p.capital[0], p.capital[1], p.capital[2], p.capital[3], p.capital[4]}});
  }
  chart.ruin = plain.ruin;
  if (plain.ruin_label != nullptr) chart.ruin_label = plain.ruin_label;
  return chart;
}

// Draws within a Qt GUI application made and ended within the call: Qt
// must not outlive it into the program's exit.
const char* Drawing(const std::function<std::string()>& draw) {
  static std::string error;
  // Charts are files: no display is needed, whatever the session has.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const QtMessageHandler previous = qInstallMessageHandler(QuietUnlessFatal);
  int argc = 1;
  char name[] = "tovek-calc";
  char* argv[] = {name, nullptr};
  {
    QGuiApplication application(argc, argv);
    error = draw();
  }
  qInstallMessageHandler(previous);
  return error.c_str();
}

}  // namespace

extern "C" TOVEK_PLOT_EXPORT unsigned tovek_plot_interface_version(void) { return TOVEK_PLOT_INTERFACE_VERSION; }

extern "C" TOVEK_PLOT_EXPORT const char* tovek_plot_save_sweep_chart(const TovekSweepChart* plain,
                                                                     const char* path) {
  return Drawing([&] { return tovek::plot::SaveSweepChart(ChartOf(*plain), path); });
}

extern "C" TOVEK_PLOT_EXPORT const char* tovek_plot_save_fan_chart(const TovekFanChart* plain, const char* path) {
  return Drawing([&] { return tovek::plot::SaveFanChart(FanChartOf(*plain), path); });
}
