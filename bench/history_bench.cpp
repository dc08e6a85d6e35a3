// SPDX-License-Identifier: MIT
// A trade history of range(0) results, in 円 with five-digit figures as a
// broker exports them: reading it, solving its ruin exponent, resampling
// it for the doubt and for its paths, ruin within a horizon and a drawdown
// on its lattice, and the stake model's largest bet rate.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "cli/thread_pool.h"
#include "history/history_doubt.h"
#include "history/history_drawdown.h"
#include "history/history_lattice.h"
#include "history/history_paths.h"
#include "history/stake_rate.h"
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

// The made-up export of range(0) results in 円, grouped.
history::GroupedResults MadeUpGroups(std::int64_t trades) {
  const std::string text = MadeUpExport(trades);
  history::HistoryFormat format;
  history::SetHistoryUnit("円", format);
  std::istringstream in(text);
  return history::GroupResults(history::ReadTradeHistory(in, format).results);
}

// Thirteen results in units of 250 円, as the example export holds.
history::GroupedResults ExampleWalk() {
  return history::GroupResults(
      {1.25L, -0.8L, 0.325L, -0.45L, 0.6L, 0.975L, -0.25L, 0.4L, -1.0L, 0.75L, 0.2L, -0.6L, 0.5L});
}

// Ruin within range(0) bets from 10 万円, exactly on the lattice.
void BM_HistoryRuinWithin(benchmark::State& state) {
  const history::GroupedResults grouped = ExampleWalk();
  FloatingPointModeGuard mode;
  const history::RuinExponent e = history::SolveRuinExponent(grouped);
  const history::HistoryLattice lattice = *history::LatticeOfHistory(grouped, 10);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        history::HistoryRuinWithin(lattice, e, static_cast<std::uint64_t>(state.range(0)), 2'000'000'000).upper);
  }
}
BENCHMARK(BM_HistoryRuinWithin)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(1'000'000'000'000)
    ->Unit(benchmark::kMillisecond);

// A drawdown of 5 万円 within range(0) bets of a walk in 250 円 units:
// the chance and the three percentiles, on one thread.
void BM_HistoryDrawdownWithin(benchmark::State& state) {
  FloatingPointModeGuard mode;
  const history::HistoryLattice lattice = *history::LatticeOfHistory(ExampleWalk(), 10);
  const history::RuinExponent e = history::SolveRuinExponent(ExampleWalk());
  const auto horizon = static_cast<std::uint64_t>(state.range(0));
  planning::SerialExecutor serial;
  for (auto _ : state) {
    benchmark::DoNotOptimize(history::HistoryDrawdownWithin(lattice, e, 50000, horizon, 2'000'000'000).upper);
    benchmark::DoNotOptimize(
        history::HistoryLargestDrawdownWithin(lattice, e, horizon, 2'000'000'000, {5, 7, 11}, serial).median.lower);
  }
}
BENCHMARK(BM_HistoryDrawdownWithin)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// 100,000 resampled paths of 1,000 bets, the fan kept, on range(1) threads.
void BM_FanPaths(benchmark::State& state) {
  const history::GroupedResults grouped = MadeUpGroups(state.range(0));
  cli::ThreadPool pool(static_cast<unsigned>(state.range(1)));
  std::uint64_t steps = 0;
  for (auto _ : state) steps += history::SimulateHistoryPaths(grouped, 100, {1000, 100'000, 1, 50}, pool).steps;
  state.counters["bets/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FanPaths)->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

// Ruin alone within 10^5 bets, by 10^6 resampled paths of the example
// walk from 10 万円, each ended once it stands safe, on range(0) threads.
void BM_HistoryRuinPaths(benchmark::State& state) {
  const history::GroupedResults grouped = ExampleWalk();
  FloatingPointModeGuard mode;
  const history::RuinExponent e = history::SolveRuinExponent(grouped);
  cli::ThreadPool pool(static_cast<unsigned>(state.range(0)));
  std::uint64_t steps = 0;
  for (auto _ : state) steps += history::SimulateHistoryRuin(grouped, e, 10, {100'000, 1'000'000, 1, 1}, pool).steps;
  state.counters["bets/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HistoryRuinPaths)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest bet rate for 1 ％ of a history of range(0) multiples.
void BM_StakeRateForTarget(benchmark::State& state) {
  std::mt19937_64 generator(20261222);
  std::uniform_real_distribution<double> win(0.1, 3), loss(0.1, 1);
  std::bernoulli_distribution won(0.45);
  std::vector<Extended> multiples;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    multiples.push_back(won(generator) ? win(generator) : -loss(generator));
  }
  const history::GroupedResults grouped = history::GroupResults(multiples);
  for (auto _ : state) {
    FloatingPointModeGuard mode;
    benchmark::DoNotOptimize(history::StakeRateForTarget(grouped, 300, 50, 1).exact);
  }
}
BENCHMARK(BM_StakeRateForTarget)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
