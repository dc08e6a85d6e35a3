// SPDX-License-Identifier: MIT
// The checked operations Add, Sub, Mul and Div against the compiler's own
// extended arithmetic: the same result to the bit, and an error exactly
// where the unit raises an invalid operation, a division by zero or an
// overflow, for any two 80-bit patterns and with the caller's values live
// on the register stack around the call.
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "ruin/errors.h"
#include "ruin/x87_arithmetic.h"
#include "support/register_pressure.h"

namespace {

using tovek::Extended;
using tovek::test_support::PressuredResult;

enum class Operation { kAdd, kSub, kMul, kDiv };

// The compiler's own arithmetic on values it cannot see through, and the
// three fault flags it leaves.
struct Reference {
  Extended result;
  int faults;
};

Reference Compute(Operation op, Extended a, Extended b) {
  volatile Extended va = a, vb = b;
  std::feclearexcept(FE_ALL_EXCEPT);
  Extended r = 0;
  switch (op) {
    case Operation::kAdd: r = va + vb; break;
    case Operation::kSub: r = va - vb; break;
    case Operation::kMul: r = va * vb; break;
    case Operation::kDiv: r = va / vb; break;
  }
  volatile Extended kept = r;  // the operation happens before the flags are read
  const int faults = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  std::feclearexcept(FE_ALL_EXCEPT);
  return {kept, faults};
}

Extended Checked(Operation op, Extended a, Extended b) {
  using namespace tovek::x87;
  switch (op) {
    case Operation::kAdd: return Add(a, b);
    case Operation::kSub: return Sub(a, b);
    case Operation::kMul: return Mul(a, b);
    case Operation::kDiv: return Div(a, b);
  }
  return 0;
}

// Plain, or with six or seven of the caller's values live around the call.
PressuredResult CheckedUnderPressure(int pressure, Operation op, Extended a, Extended b) {
  using namespace tovek::test_support;
  volatile Extended one = 1;
  const auto call = [&] { return Checked(op, a, b); };
  if (pressure == 1) return AcrossSixLiveValues(one, call);
  if (pressure == 2) return AcrossSevenLiveValues(one, call);
  return {0, call()};
}

bool SameValue(Extended x, Extended y) {
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
  return std::memcmp(&x, &y, 10) == 0;
}

}  // namespace

// Input: one selector byte (bits 0-1 the operation, bits 2-3 the register
// pressure: none, six, seven), then the 10 bytes of a and the 10 of b.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kOperand = 10;
  if (size != 1 + 2 * kOperand) return -1;
  const auto op = static_cast<Operation>(data[0] & 3);
  const int pressure = (data[0] >> 2) & 3;
  Extended a = 0, b = 0;
  std::memcpy(&a, data + 1, kOperand);
  std::memcpy(&b, data + 1 + kOperand, kOperand);

  tovek::FloatingPointModeGuard mode;
  const Reference expected = Compute(op, a, b);
  try {
    const PressuredResult got = CheckedUnderPressure(pressure, op, a, b);
    FUZZ_CHECK(expected.faults == 0);
    FUZZ_CHECK(tovek::fuzz::Harness([&] { return SameValue(got.result, expected.result); }));
    if (pressure == 1) FUZZ_CHECK(got.live_sum == tovek::test_support::kSixLiveSum);
    if (pressure == 2) FUZZ_CHECK(got.live_sum == tovek::test_support::kSevenLiveSum);
  } catch (const tovek::EInvalidOp&) {
    FUZZ_CHECK(expected.faults & FE_INVALID);
  } catch (const tovek::EZeroDivide&) {
    FUZZ_CHECK(expected.faults == FE_DIVBYZERO);
  } catch (const tovek::EOverflow&) {
    FUZZ_CHECK(!(expected.faults & (FE_INVALID | FE_DIVBYZERO)) && (expected.faults & FE_OVERFLOW));
  }
  std::feclearexcept(FE_ALL_EXCEPT);
  return 0;
}
