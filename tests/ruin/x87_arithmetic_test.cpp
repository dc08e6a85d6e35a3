#include "ruin/x87_arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "expect_error.h"
#include "near.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"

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

// Each operation as a type, so that the call below is direct and the
// compiler allocates the register stack around it, as in a real formula.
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

// Keeps seven extended values on the register stack across one operation.
// The empty asm pins them in x87 registers before the call, so the compiler
// can neither spill them nor compute them later. The stack has eight
// registers: an asm that pushes more temporaries than its clobbers reserve
// finds a full register, and the push faults as an invalid operation.
template <typename Operation>
[[gnu::noinline]] Extended AcrossSevenLiveValues(Extended v, Extended a, Extended b) {
  const Extended l1 = v * 1.5L, l2 = v * 2.5L, l3 = v * 3.5L, l4 = v * 4.5L;
  const Extended l5 = v * 5.5L, l6 = v * 6.5L, l7 = v * 7.5L;
  __asm__ volatile("" : : "f"(l1), "f"(l2), "f"(l3), "f"(l4), "f"(l5), "f"(l6), "f"(l7));
  const Extended r = Operation::Apply(a, b);
  return l1 + l2 + l3 + l4 + l5 + l6 + l7 + r;
}

// The same with six, the most that fits beside an asm that reserves two
// registers where it needs three.
template <typename Operation>
[[gnu::noinline]] Extended AcrossSixLiveValues(Extended v, Extended a, Extended b) {
  const Extended l1 = v * 1.5L, l2 = v * 2.5L, l3 = v * 3.5L;
  const Extended l4 = v * 4.5L, l5 = v * 5.5L, l6 = v * 6.5L;
  __asm__ volatile("" : : "f"(l1), "f"(l2), "f"(l3), "f"(l4), "f"(l5), "f"(l6));
  const Extended r = Operation::Apply(a, b);
  return l1 + l2 + l3 + l4 + l5 + l6 + r;
}

template <typename Operation>
void ExpectExactUnderRegisterPressure(const char* name, Extended a, Extended b) {
  SCOPED_TRACE(name);
  FloatingPointModeGuard mode;
  const Extended r = Operation::Expected(a, b);
  // Read back through volatile so that no value is a constant the compiler
  // could fold or load again after the call instead of keeping it live.
  volatile Extended one = 1, live_a = a, live_b = b;
  // 1.5 + 2.5 + … + 7.5 = 31.5 and 1.5 + … + 6.5 = 24, all exact.
  try {
    EXPECT_EQ(AcrossSevenLiveValues<Operation>(one, live_a, live_b), 31.5L + r);
    EXPECT_EQ(AcrossSixLiveValues<Operation>(one, live_a, live_b), 24 + r);
  } catch (const EMathError& e) {
    ADD_FAILURE() << e.Message() << " with the caller's values live on the register stack";
  }
}

TEST(X87RegisterPressure, EveryOperationKeepsTheCallersValues) {
  ExpectExactUnderRegisterPressure<AddOperation>("Add", 5, 3);
  ExpectExactUnderRegisterPressure<SubOperation>("Sub", 5, 3);
  ExpectExactUnderRegisterPressure<MulOperation>("Mul", 5, 3);
  ExpectExactUnderRegisterPressure<DivOperation>("Div", 6, 3);
  ExpectExactUnderRegisterPressure<LnOperation>("Ln", 1, 0);
  ExpectExactUnderRegisterPressure<ExpOperation>("Exp", 0, 0);
}

TEST_F(X87ArithmeticTest, UnderflowAndInexactAreNoFault) {
  EXPECT_EQ(Mul(LDBL_MIN, LDBL_MIN), 0);
  EXPECT_GT(Div(LDBL_MIN, 4), 0);
  EXPECT_EQ(Add(1, 1e-30L), 1);
}

}  // namespace
}  // namespace tovek::x87
