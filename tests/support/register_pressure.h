// SPDX-License-Identifier: MIT
// Calls an operation with the caller's values live on the x87 register
// stack, as in the middle of a longer formula.
//
// GCC and clang let live values fill every x87 register that an asm does not
// name. An asm that pushes more temporaries than it reserves then finds a
// full register, and the push faults as an invalid operation. Six and seven
// live values cover every reservation that is short by one or more.
#pragma once

namespace tovek::test_support {

struct PressuredResult {
  long double live_sum;  // the caller's values, summed after the call
  long double result;    // what the operation gave
};

// The live values are v·1.5, v·2.5, …, so with v = 1 they sum exactly to
// 24 (six) and 31.5 (seven). The empty asm pins them in x87 registers
// before the call, so the compiler can neither spill them nor compute them
// afterwards. Pass v through a volatile, so that it cannot fold them either.
inline constexpr long double kSixLiveSum = 24;
inline constexpr long double kSevenLiveSum = 31.5L;

template <typename Call>
[[gnu::noinline]] PressuredResult AcrossSixLiveValues(long double v, Call call) {
  const long double l1 = v * 1.5L, l2 = v * 2.5L, l3 = v * 3.5L;
  const long double l4 = v * 4.5L, l5 = v * 5.5L, l6 = v * 6.5L;
  __asm__ volatile("" : : "f"(l1), "f"(l2), "f"(l3), "f"(l4), "f"(l5), "f"(l6));
  const long double r = call();
  return {l1 + l2 + l3 + l4 + l5 + l6, r};
}

template <typename Call>
[[gnu::noinline]] PressuredResult AcrossSevenLiveValues(long double v, Call call) {
  const long double l1 = v * 1.5L, l2 = v * 2.5L, l3 = v * 3.5L, l4 = v * 4.5L;
  const long double l5 = v * 5.5L, l6 = v * 6.5L, l7 = v * 7.5L;
  __asm__ volatile("" : : "f"(l1), "f"(l2), "f"(l3), "f"(l4), "f"(l5), "f"(l6), "f"(l7));
  const long double r = call();
  return {l1 + l2 + l3 + l4 + l5 + l6 + l7, r};
}

}  // namespace tovek::test_support
