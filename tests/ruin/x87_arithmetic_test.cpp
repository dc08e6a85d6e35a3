// SPDX-License-Identifier: MIT
#include "ruin/x87_arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "expect_error.h"
#include "near.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"
#include "support/register_pressure.h"

namespace tovek::x87 {
namespace {

class X87ArithmeticTest : public ::testing::Test {
 protected:
  FloatingPointModeGuard mode_;
};

// GAS reverses the operands of the popping fsub and fdiv forms; a slip
// there turns every subtraction and division around.
TEST_F(X87ArithmeticTest, NonCommutativeOperationsKeepTheirOperandOrder) {
  EXPECT_EQ(Sub(5, 3), 2);
  EXPECT_EQ(Div(6, 3), 2);
  EXPECT_EQ(Add(5, 3), 8);
  EXPECT_EQ(Mul(5, 3), 15);
}

TEST_F(X87ArithmeticTest, LnAndExpAreExactWhereTheDefinitionSaysSo) {
  EXPECT_EQ(Ln(1), 0);
  EXPECT_FALSE(std::signbit(Ln(1)));
  EXPECT_EQ(Exp(0), 1);
  EXPECT_EQ(Exp(-0.0L), 1);
  EXPECT_EQ(Ln(2), std::numbers::ln2_v<long double>);  // ln 2 · log2 2, the fldln2 constant itself
  EXPECT_EQ(Exp(Ln(2)), 2);
}

TEST_F(X87ArithmeticTest, LnAndExpAgreeWithTheLibraryToTheLastBits) {
  for (const long double a : {0.5L, 0.8333L, 1.5L, 10.0L, 1e-30L, 1e300L}) {
    EXPECT_NEAR_EXT(Ln(a), std::log(a), 4 * LDBL_EPSILON * std::fabs(std::log(a))) << a;
  }
  // Small arguments only: for large ones y = a·log2 e carries the rounding
  // error of its integer part into the result, by design.
  for (const long double a : {-20.0L, -1.0L, -1e-10L, 0.3L, 1.0L, 5.0L}) {
    EXPECT_NEAR_EXT(Exp(a), std::exp(a), 4 * LDBL_EPSILON * std::exp(a)) << a;
  }
}

TEST_F(X87ArithmeticTest, VeryNegativeExponentialIsZeroWithoutError) {
  EXPECT_EQ(Exp(-1e4000L), 0);
  EXPECT_GT(Exp(-11355.0L), 0);  // subnormal, still no error
}

// The status is sticky, so each fault gets a fresh guard, as each
// calculation does.
template <typename Operation>
auto Fresh(Operation operation) {
  FloatingPointModeGuard mode;
  return operation();
}

TEST(X87Faults, RaiseTheirErrors) {
  EXPECT_THROW_MSG(Fresh([] { return Div(0, 0); }), EInvalidOp, "Invalid floating point operation");
  EXPECT_THROW_MSG(Fresh([] { return Div(1, 0); }), EZeroDivide, "Floating point division by zero");
  EXPECT_THROW_MSG(Fresh([] { return Ln(0); }), EZeroDivide, "Floating point division by zero");
  EXPECT_THROW_MSG(Fresh([] { return Mul(1e4932L, 10); }), EOverflow, "Floating point overflow");
  EXPECT_THROW_MSG(Fresh([] { return Exp(12000); }), EOverflow, "Floating point overflow");
  // y = a·log2 e leaves the range whatever the sign of a.
  EXPECT_THROW_MSG(Fresh([] { return Exp(9e4931L); }), EOverflow, "Floating point overflow");
  EXPECT_THROW_MSG(Fresh([] { return Exp(-9e4931L); }), EOverflow, "Floating point overflow");
  EXPECT_EQ(Fresh([] { return Exp(-8e4931L); }), 0);
}

// Each operation as a type, so that the call is direct and the compiler
// allocates the register stack around it, as in a real formula.
struct AddOperation {
  static Extended Apply(Extended a, Extended b) { return Add(a, b); }
  static Extended Expected(Extended a, Extended b) { return a + b; }
};
struct SubOperation {
  static Extended Apply(Extended a, Extended b) { return Sub(a, b); }
  static Extended Expected(Extended a, Extended b) { return a - b; }
};
struct MulOperation {
  static Extended Apply(Extended a, Extended b) { return Mul(a, b); }
  static Extended Expected(Extended a, Extended b) { return a * b; }
};
struct DivOperation {
  static Extended Apply(Extended a, Extended b) { return Div(a, b); }
  static Extended Expected(Extended a, Extended b) { return a / b; }
};
struct LnOperation {
  static Extended Apply(Extended a, Extended) { return Ln(a); }
  static Extended Expected(Extended a, Extended) { return std::log(a); }
};
struct ExpOperation {
  static Extended Apply(Extended a, Extended) { return Exp(a); }
  static Extended Expected(Extended a, Extended) { return std::exp(a); }
};

template <typename Operation>
void ExpectExactUnderRegisterPressure(const char* name, Extended a, Extended b) {
  using namespace tovek::test_support;
  SCOPED_TRACE(name);
  FloatingPointModeGuard mode;
  const Extended expected = Operation::Expected(a, b);
  volatile Extended one = 1, live_a = a, live_b = b;
  const auto call = [&] { return Operation::Apply(live_a, live_b); };
  try {
    const PressuredResult six = AcrossSixLiveValues(one, call);
    EXPECT_EQ(six.result, expected);
    EXPECT_EQ(six.live_sum, kSixLiveSum);
    const PressuredResult seven = AcrossSevenLiveValues(one, call);
    EXPECT_EQ(seven.result, expected);
    EXPECT_EQ(seven.live_sum, kSevenLiveSum);
  } catch (const EMathError& e) {
    ADD_FAILURE() << e.Message() << " with the caller's values live on the register stack";
  }
}

TEST(X87RegisterPressure, EveryOperationKeepsTheCallersValues) {
  ExpectExactUnderRegisterPressure<AddOperation>("Add", 5, 3);
  ExpectExactUnderRegisterPressure<SubOperation>("Sub", 5, 3);
  ExpectExactUnderRegisterPressure<MulOperation>("Mul", 5, 3);
  ExpectExactUnderRegisterPressure<DivOperation>("Div", 6, 3);
  ExpectExactUnderRegisterPressure<LnOperation>("Ln", 2, 0);
  ExpectExactUnderRegisterPressure<ExpOperation>("Exp", 0, 0);
}

TEST_F(X87ArithmeticTest, UnderflowAndInexactAreNoFault) {
  EXPECT_EQ(Mul(LDBL_MIN, LDBL_MIN), 0);
  EXPECT_GT(Div(LDBL_MIN, 4), 0);
  EXPECT_EQ(Add(1, 1e-30L), 1);
}

}  // namespace
}  // namespace tovek::x87
