// SPDX-License-Identifier: MIT
// tovek-calc --batch throughput, in-process: lines per second on one core.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "cli/batch.h"

namespace {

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

void BM_BatchMixedLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string input = MixedLines(lines);
  for (auto _ : state) {
    std::istringstream in(input);
    std::ostringstream out;
    tovek::cli::RunBatch(in, out);
    benchmark::DoNotOptimize(out.str());
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_BatchMixedLines)->Arg(10000);

}  // namespace
