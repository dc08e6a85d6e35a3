// SPDX-License-Identifier: MIT
// The planner's 24×24 heat map: its grid computed on one thread, and from
// the entries handed to the panel after the pause to the grid on screen,
// through the pool and the event loop.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>
#include <memory>

#include "planner/heat_map_grid.h"
#include "planner/heat_map_panel.h"

namespace {

using namespace tovek;
using questions::Model;

const std::vector<std::string>& AmountEntries() {
  static const std::vector<std::string> entries{"60", "10", "10", "200"};
  return entries;
}
const std::vector<std::string>& RatioEntries() {
  static const std::vector<std::string> entries{"40", "2", "5", "300", "50"};
  return entries;
}

void BM_HeatMapGrid(benchmark::State& state, Model model, const std::vector<std::string>& entries) {
  for (auto _ : state) benchmark::DoNotOptimize(planner::ComputeHeatMap(model, entries, 0, 1));
}
BENCHMARK_CAPTURE(BM_HeatMapGrid, fixed_amount, Model::FixedAmount, AmountEntries())
    ->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_HeatMapGrid, fixed_ratio, Model::FixedRatio, RatioEntries())
    ->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

QApplication& Application() {
  static int argc = 1;
  static char name[] = "heat_map_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

// Alternate between two capitals, so that every ask is a new grid.
void BM_HeatMapPanel(benchmark::State& state) {
  Application();
  QThreadPool pool;
  auto panel = std::make_unique<planner::HeatMapPanel>(pool);
  panel->resize(720, 600);
  panel->show();
  std::vector<std::string> entries = AmountEntries();
  bool odd = false;
  for (auto _ : state) {
    entries[3] = (odd = !odd) ? "200" : "210";
    QEventLoop loop;
    QObject::connect(panel.get(), &planner::HeatMapPanel::Answered, &loop, &QEventLoop::quit);
    panel->SetEntries(Model::FixedAmount, entries);
    loop.exec();
    panel->repaint();
  }
  pool.waitForDone();
}
BENCHMARK(BM_HeatMapPanel)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
