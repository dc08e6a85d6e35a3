// SPDX-License-Identifier: MIT
// The calculation behind one press of 計算, and its two text edges.
#include <benchmark/benchmark.h>

#include "ruin/entry_grammar.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/ruin_text.h"

namespace {

// The entries go in as text, so each pass also pays for converting them; DoNotOptimize keeps the
// unused outcome from being optimised away.
void BM_CalcFixedAmount(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovek::CalcFixedAmount("60", "10", "10", "200"));
  }
}
BENCHMARK(BM_CalcFixedAmount);

void BM_CalcFixedRatio(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovek::CalcFixedRatio("40", "2", "5", "300", "50"));
  }
}
BENCHMARK(BM_CalcFixedRatio);

// Times one conversion that succeeds; text that is not a number would leave by EConvertError
// instead.
void BM_ParseEntryNumber(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovek::ParseEntryNumber("50.0001"));
  }
}
BENCHMARK(BM_ParseEntryNumber);

// The bounds are fixed percentages, lower then upper, so only the sentence's making is timed.
void BM_BuildRuinText(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovek::BuildRuinText(0.0200485835L, 0.0300728749L));
  }
}
BENCHMARK(BM_BuildRuinText);

}  // namespace
