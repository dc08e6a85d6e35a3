// SPDX-License-Identifier: MIT
// A trade history of range(0) results, in 円 with five-digit figures as a
// broker exports them: reading it, solving its ruin exponent, and
// resampling it for the doubt.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "cli/thread_pool.h"
#include "history/history_doubt.h"
#include "history/ruin_exponent.h"
#include "history/trade_history.h"
#include "ruin/floating_point_mode.h"

namespace {

using namespace tovek;

// Wins of 1 to 30,000 円 at 55 ％, losses of 1 to 25,000 円.
std::string MadeUpExport(std::int64_t trades) {
  std::mt19937_64 generator(20261222);
  std::uniform_int_distribution<int> win(1, 30000), loss(1, 25000);
  std::bernoulli_distribution won(0.55);
  std::string text = "損益\n";
  for (std::int64_t i = 0; i < trades; ++i) {
    text += won(generator) ? std::to_string(win(generator)) : "▲" + std::to_string(loss(generator));
    text += '\n';
  }
  return text;
}

void BM_ReadTradeHistory(benchmark::State& state) {
  const std::string text = MadeUpExport(state.range(0));
  history::HistoryFormat format;
  history::SetHistoryUnit("円", format);
  for (auto _ : state) {
    std::istringstream in(text);
    benchmark::DoNotOptimize(history::ReadTradeHistory(in, format).results.size());
  }
}
BENCHMARK(BM_ReadTradeHistory)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_HistoryRuinEver(benchmark::State& state) {
  const std::string text = MadeUpExport(state.range(0));
  history::HistoryFormat format;
  history::SetHistoryUnit("円", format);
  std::istringstream in(text);
  const std::vector<Extended> results = history::ReadTradeHistory(in, format).results;
  for (auto _ : state) {
    const history::GroupedResults grouped = history::GroupResults(results);
    FloatingPointModeGuard mode;
    const history::RuinExponent e = history::SolveRuinExponent(grouped);
    benchmark::DoNotOptimize(history::HistoryRuinEver(grouped, e, 100).Upper);
  }
}
BENCHMARK(BM_HistoryRuinEver)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The resampled doubt, 2000 resamples, on range(1) threads (0: every core).
void BM_ResampledDoubt(benchmark::State& state) {
  const std::string text = MadeUpExport(state.range(0));
  history::HistoryFormat format;
  history::SetHistoryUnit("円", format);
  std::istringstream in(text);
  const history::GroupedResults grouped = history::GroupResults(history::ReadTradeHistory(in, format).results);
  cli::ThreadPool pool(static_cast<unsigned>(state.range(1)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(history::ResampledExponent(grouped, {}, pool).lower);
  }
}
BENCHMARK(BM_ResampledDoubt)
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace
