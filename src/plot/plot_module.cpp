// SPDX-License-Identifier: MIT
// The charts as a module that tovek-calc loads only when it draws one, so
// that a tovek-calc without --plot starts without Qt. It paints the bytes
// of the chart's file; tovek-calc writes them.
#include <QByteArray>
#include <QGuiApplication>
#include <functional>

#include "plot/fan_chart.h"
#include "plot/plot_interface.h"
#include "plot/sweep_chart.h"

namespace {

// Where a fatal error of Qt is told, for the call under way.
TovekPlotFatal fatal_note = nullptr;

// Qt's own notes (a missing XDG_RUNTIME_DIR, say) are no concern of a
// command that writes a file; only its failure is.
void QuietUnlessFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg && fatal_note != nullptr) fatal_note(message.toLocal8Bit().constData());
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
// must not outlive it into the program's exit. tovek-calc has chosen the
// offscreen platform: charts are files, and need no display.
TovekChartFile Drawing(TovekPlotFatal fatal, const std::function<QByteArray()>& draw) {
  static QByteArray bytes;
  fatal_note = fatal;
  const QtMessageHandler previous = qInstallMessageHandler(QuietUnlessFatal);
  int argc = 1;
  char name[] = "tovek-calc";
  char* argv[] = {name, nullptr};
  {
    QGuiApplication application(argc, argv);
    bytes = draw();
  }
  qInstallMessageHandler(previous);
  fatal_note = nullptr;
  return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

tovek::plot::ChartFormat FormatOf(int png) {
  return png != 0 ? tovek::plot::ChartFormat::Png : tovek::plot::ChartFormat::Svg;
}

}  // namespace

extern "C" TOVEK_PLOT_EXPORT unsigned tovek_plot_interface_version(void) { return TOVEK_PLOT_INTERFACE_VERSION; }

extern "C" TOVEK_PLOT_EXPORT TovekChartFile tovek_plot_draw_sweep_chart(const TovekSweepChart* plain, int png,
                                                                       TovekPlotFatal fatal) {
  return Drawing(fatal, [&] { return tovek::plot::SweepChartFile(ChartOf(*plain), FormatOf(png)); });
}

extern "C" TOVEK_PLOT_EXPORT TovekChartFile tovek_plot_draw_fan_chart(const TovekFanChart* plain, int png,
                                                                     TovekPlotFatal fatal) {
  return Drawing(fatal, [&] { return tovek::plot::FanChartFile(FanChartOf(*plain), FormatOf(png)); });
}
