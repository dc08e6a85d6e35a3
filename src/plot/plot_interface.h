/* SPDX-License-Identifier: MIT */
/* The chart module's interface: plain data only, so that tovek-calc and the
   module need share no C++ object across dlopen. tovek-calc checks the
   version before it calls anything else. */
#pragma once

#include <stddef.h>

#define TOVEK_PLOT_EXPORT __attribute__((visibility("default")))

/* Raised whenever a structure below or a function's meaning changes. */
#define TOVEK_PLOT_INTERFACE_VERSION 5u

/* The width of every chart in pixels (SVG user units): a chart of more
   points than this draws nothing more. */
#define TOVEK_PLOT_CHART_WIDTH 800

#ifdef __cplusplus
extern "C" {
#endif

/* One value of the varied entry; without bounds (has_bounds 0) where the
   page refused it or failed. lower and upper in ％. */
struct TovekChartPoint {
  double value;
  int has_bounds;
  double lower;
  double upper;
};

/* A vertical mark, such as the capital for the target; label in UTF-8. */
struct TovekChartMark {
  double value;
  const char* label;
};

struct TovekSweepChart {
  const char* title;      /* UTF-8 */
  const char* x_title;    /* UTF-8 */
  const char* band_label; /* UTF-8, the legend's words for the band */
  int log_x;
  const struct TovekChartPoint* points;
  size_t point_count;
  int has_target;
  double target; /* ％ */
  int has_floor;
  double floor; /* ％, the bottom of the ruin axis */
  int has_reference;
  double reference_lower; /* ％, a band at the right edge */
  double reference_upper;
  const char* reference_label; /* UTF-8 */
  const struct TovekChartMark* marks;
  size_t mark_count;
};

/* The capital's 5th, 25th, 50th, 75th and 95th percentiles after `bets`. */
struct TovekFanPoint {
  double bets;
  double capital[5];
};

struct TovekFanChart {
  const char* title; /* UTF-8 */
  const struct TovekFanPoint* points;
  size_t point_count;
  double ruin; /* the capital of ruin, a dashed line */
  const char* ruin_label; /* UTF-8 */
};

/* TOVEK_PLOT_INTERFACE_VERSION as the module was built. */
TOVEK_PLOT_EXPORT unsigned tovek_plot_interface_version(void);

/* A chart drawn as the bytes of its file, for tovek-calc to write: valid
   until the next call; size 0 where it could not be painted. */
struct TovekChartFile {
  const char* data;
  size_t size;
};

/* Called with Qt's message, as Qt would print it, before a fatal error of
   Qt ends the process. */
typedef void (*TovekPlotFatal)(const char* message);

/* Draws the chart as an SVG file, or with png nonzero a PNG file. */
TOVEK_PLOT_EXPORT struct TovekChartFile tovek_plot_draw_sweep_chart(const struct TovekSweepChart* chart, int png,
                                                                   TovekPlotFatal fatal);

/* The same for a fan chart. */
TOVEK_PLOT_EXPORT struct TovekChartFile tovek_plot_draw_fan_chart(const struct TovekFanChart* chart, int png,
                                                                 TovekPlotFatal fatal);

#ifdef __cplusplus
}
#endif
