// SPDX-License-Identifier: MIT
// The entry point of the chart module, as tovek-calc looks it up.
#pragma once

#define TOVEK_PLOT_EXPORT __attribute__((visibility("default")))

namespace tovek::plot {
struct SweepChart;
}

// Draws the chart into `path` (.svg or .png); "" on success, else the
// reason, valid until the next call.
extern "C" TOVEK_PLOT_EXPORT const char* tovek_save_sweep_chart(const tovek::plot::SweepChart* chart,
                                                                const char* path);

// Its name in the module.
inline constexpr char kSaveSweepChartSymbol[] = "tovek_save_sweep_chart";
