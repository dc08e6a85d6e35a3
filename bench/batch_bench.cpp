// SPDX-License-Identifier: MIT
// tovek-calc --batch throughput, in-process: lines per second on one thread
// and on several (--jobs).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <thread>

#include "cli/batch.h"

namespace {

// Cycles through the five samples in order, so 40000 lines hold 8000 of each; the 5 in the modulus
// must match the length of kLines.
std::string MixedLines(int count) {
  static const char* const kLines[] = {
      "fixed-amount\t60\t10\t10\t200\n",
      "fixed-ratio\t40\t2\t5\t300\t50\n",
      "fixed-amount\t0\t10\t10\t200\n",
      "fixed-ratio\t40\t2\t1e-18\t300\t50\n",
      "fixed-amount\tabc\t10\t10\t200\n",
  };
  std::string input;
  for (int i = 0; i < count; ++i) input += kLines[i % 5];
  return input;
}

// Arguments: lines, threads.
void BM_BatchMixedLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string input = MixedLines(lines);
  // Built before the timed loop, so starting the pool is not counted.
  tovek::cli::ThreadPool pool(static_cast<unsigned>(state.range(1)));
  for (auto _ : state) {
    // A stream already read to its end would give the next iteration no lines, so both are made
    // anew.
    std::istringstream in(input);
    std::ostringstream out;
    tovek::cli::RunBatch(in, out, false, pool);
    benchmark::DoNotOptimize(out.str());
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
// Wall time is needed because the benchmark thread's own CPU time would miss work done on pool
// threads.
BENCHMARK(BM_BatchMixedLines)
    ->Args({40000, 1})
    ->Args({40000, 2})
    ->Args({40000, 4})
    ->Args({40000, 8})
    ->Args({40000, static_cast<int>(std::thread::hardware_concurrency())})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
