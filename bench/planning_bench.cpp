// SPDX-License-Identifier: MIT
// The planning questions: each answer once, and the simulation's bet steps
// per second on one core and over every core.
#include <benchmark/benchmark.h>

#include <thread>

#include "cli/thread_pool.h"
#include "planning/bet_rate_for_target.h"
#include "planning/capital_for_target.h"
#include "planning/drawdown_exact.h"
#include "planning/drawdown_walk.h"
#include "planning/goal_before_ruin.h"
#include "planning/growth_optimal_bet.h"
#include "planning/largest_drawdown.h"
#include "planning/ruin_within.h"
#include "planning/ruin_within_exact.h"
#include "planning/win_rate_doubt.h"
#include "ruin/floating_point_mode.h"

namespace {

using namespace tovek;
using namespace tovek::planning;

void BM_CapitalForTarget(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CapitalForTarget(FixedAmountEntries{60, 10, 10, 0}, 1));
}
BENCHMARK(BM_CapitalForTarget);

void BM_BetRateForTarget(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BetRateForTarget(FixedRatioEntries{40, 2, 0, 300, 50}, 1));
}
BENCHMARK(BM_BetRateForTarget)->Unit(benchmark::kMillisecond);

void BM_GrowthOptimalBet(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GrowthOptimalBet(FixedRatioEntries{40, 2, 0, 300, 50}));
}
BENCHMARK(BM_GrowthOptimalBet);

void BM_WinRateDoubt(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(WinRateDoubt(FixedAmountEntries{0, 10, 10, 200}, 600, 1000, 0.95L));
  }
}
BENCHMARK(BM_WinRateDoubt)->Unit(benchmark::kMillisecond);

// 60 ％ at even money, 200 万円 in 10 万円 steps, within 1,000 bets: most
// paths run the whole horizon, so the count of steps is the work.
void BM_SimulateRuinSteps(benchmark::State& state) {
  RuinWalk walk{};
  {
    FloatingPointModeGuard mode;
    walk = std::get<RuinWalk>(FixedAmountWalk({60, 10, 10, 200}));
  }
  SimulationSettings settings;
  settings.horizon = 1000;
  settings.paths = 100'000;
  cli::ThreadPool pool(static_cast<unsigned>(state.range(0)));
  const RuinLine line = RuinLine::OfWalk(walk);
  std::uint64_t steps = 0;
  for (auto _ : state) steps += SimulateRuin(walk, line, settings, pool).steps;
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateRuinSteps)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The walks of the benchmarks of ruin within H bets: 0 the default fixed
// amount, 1 the default fixed ratio, 2 near break-even at 50.5 ％, both of
// whole steps, summed term by term, and 3 near break-even with a win of
// 10.5 against a loss of 10, which the dynamic program follows.
FixedAmountEntries BenchAmount(std::int64_t walk) {
  FixedAmountEntries amount{60, 10, 10, 200};
  if (walk >= 2) amount.win_rate = 50.5L;
  if (walk == 3) amount.win_amount = 10.5L;
  return amount;
}

// Ruin within H bets exactly, on one core. Arguments: the walk and H.
void BM_RuinWithinExactly(benchmark::State& state) {
  RuinWalk walk{};
  const FixedAmountEntries amount = BenchAmount(state.range(0));
  {
    FloatingPointModeGuard mode;
    walk = state.range(0) == 1 ? std::get<RuinWalk>(FixedRatioWalk({40, 2, 5, 300, 50}))
                               : std::get<RuinWalk>(FixedAmountWalk(amount));
  }
  const RuinLine line = state.range(0) == 1 ? RuinLine::OfWalk(walk) : RuinLine::OfFixedAmount(amount);
  const ExactSettings settings{static_cast<std::uint64_t>(state.range(1)), 2'000'000'000};
  std::uint64_t work = 0;
  for (auto _ : state) work += RuinWithinExactly(walk, line, settings).work;
  state.counters["states/s"] = benchmark::Counter(static_cast<double>(work), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RuinWithinExactly)
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Args({0, 1000000})
    ->Args({1, 1000})
    ->Args({1, 10000})
    ->Args({1, 1000000})
    ->Args({2, 1000})
    ->Args({2, 10000})
    ->Args({2, 1000000})
    ->Args({3, 1000})
    ->Args({3, 10000})
    ->Args({3, 1000000})
    ->Unit(benchmark::kMillisecond);

// The same walks by simulation, as tovek-calc --monte-carlo asks: 10^6
// paths within H bets, on every core. Arguments: the walk and H.
void BM_SimulateRuinWithin(benchmark::State& state) {
  RuinWalk walk{};
  const FixedAmountEntries amount = BenchAmount(state.range(0));
  {
    FloatingPointModeGuard mode;
    walk = std::get<RuinWalk>(FixedAmountWalk(amount));
  }
  SimulationSettings settings;
  settings.horizon = static_cast<std::uint64_t>(state.range(1));
  cli::ThreadPool pool(0);
  const RuinLine line = RuinLine::OfFixedAmount(amount);
  for (auto _ : state) benchmark::DoNotOptimize(SimulateRuin(walk, line, settings, pool).ruined);
}
BENCHMARK(BM_SimulateRuinWithin)
    ->Args({0, 1000})
    ->Args({2, 1000})
    ->Args({2, 10000})
    ->Args({3, 10000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same question by simulation, as tovek-calc asks it by default with
// --monte-carlo: 10^6 paths within 1,000 bets, on every core.
void BM_SimulateRuinWithinAThousand(benchmark::State& state) {
  RuinWalk walk{};
  const FixedAmountEntries amount{60, 10, 10, 200};
  {
    FloatingPointModeGuard mode;
    walk = std::get<RuinWalk>(FixedAmountWalk(amount));
  }
  SimulationSettings settings;
  settings.horizon = 1000;
  cli::ThreadPool pool(0);
  const RuinLine line = RuinLine::OfFixedAmount(amount);
  for (auto _ : state) benchmark::DoNotOptimize(SimulateRuin(walk, line, settings, pool).ruined);
}
BENCHMARK(BM_SimulateRuinWithinAThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

// A goal before ruin, ever: 60 ％ at even money from 200 to 300, and near
// break-even at 50.5 ％ from 200 to 3,000.
void BM_GoalBeforeRuin(benchmark::State& state) {
  const bool near = state.range(0) == 1;
  const FixedAmountEntries e{near ? 50.5L : 60.0L, 10, 10, 200};
  GoalWalk walk{{}, RuinLine(1, 1, 1), RuinLine(1, 1, 1), 0};
  {
    FloatingPointModeGuard mode;
    walk = FixedAmountGoal(e, std::get<RuinWalk>(FixedAmountWalk(e)), near ? 3000 : 300);
  }
  for (auto _ : state) benchmark::DoNotOptimize(GoalBeforeRuin(walk, {}).goal_lower);
}
BENCHMARK(BM_GoalBeforeRuin)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A drawdown of 10 万円 from the peak at 55 ％, capital 20: at even money, a
// lattice walk (0), and at W = 1.2, no lattice in binary (1), within
// range(1) bets; and the quantiles of the largest drawdown (2, 3).
DrawdownWalk BenchDrawdownWalk(bool lattice) {
  FloatingPointModeGuard mode;
  const FixedAmountEntries e{55, lattice ? 1.0L : 1.2L, 1, 20};
  return FixedAmountDrawdownWalk(e, std::get<RuinWalk>(FixedAmountWalk(e)));
}

void BM_DrawdownWithin(benchmark::State& state) {
  const DrawdownWalk walk = BenchDrawdownWalk(state.range(0) % 2 == 0);
  const DrawdownSettings settings{static_cast<std::uint64_t>(state.range(1))};
  for (auto _ : state) {
    if (state.range(0) < 2) {
      benchmark::DoNotOptimize(DrawdownWithin(walk, DepthAsked(walk, 10), settings).lower);
    } else {
      benchmark::DoNotOptimize(LargestDrawdownWithin(walk, settings).median.lower);
    }
  }
}
BENCHMARK(BM_DrawdownWithin)
    ->ArgsProduct({{0, 1}, {1000, 10000, 1000000}})
    ->Args({2, 1000})
    ->Args({3, 1000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
