// SPDX-License-Identifier: MIT
#include "ruin/floating_point_mode.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "ruin/errors.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_format.h"
#include "ruin/fixed_ratio.h"
#include "ruin/root_solver.h"
#include "support/floating_point_state.h"

namespace tovek {
namespace {

using test_support::Mxcsr;
using test_support::SetX87ControlWord;
using test_support::X87ControlWord;
using test_support::X87ExceptionFlags;

// Runs each test in a hostile caller's mode: rounding upward, 53-bit
// precision, and flags already raised; restores the default afterwards.
class CallerModeTest : public ::testing::Test {
 protected:
  // Upward rounding (bits 10-11 = 10), double precision (bits 8-9 = 10),
  // all exceptions masked.
  static constexpr std::uint16_t kHostileControlWord = 0x0A7F;

  void SetUp() override {
    std::fegetenv(&default_env_);
    std::fesetround(FE_UPWARD);
    SetX87ControlWord(kHostileControlWord);
    std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
    control_word_ = X87ControlWord();
    status_flags_ = X87ExceptionFlags();
    mxcsr_ = Mxcsr();
  }
  void TearDown() override { std::fesetenv(&default_env_); }

  void ExpectCallerModeRestored() {
    EXPECT_EQ(X87ControlWord(), control_word_);
    EXPECT_EQ(X87ExceptionFlags(), status_flags_);
    EXPECT_EQ(Mxcsr(), mxcsr_);
  }

  std::fenv_t default_env_;
  std::uint16_t control_word_ = 0;
  std::uint16_t status_flags_ = 0;
  std::uint32_t mxcsr_ = 0;
};

TEST_F(CallerModeTest, ResultsDoNotDependOnTheCallersMode) {
  const RuinBounds hostile = CalcFixedRatio("40", "2", "5", "300", "50").Bounds();
  ExpectCallerModeRestored();
  const long double root = FindRuinRoot(0.6L, 1);
  ExpectCallerModeRestored();

  std::fesetenv(&default_env_);
  const RuinBounds plain = CalcFixedRatio("40", "2", "5", "300", "50").Bounds();
  EXPECT_EQ(hostile.Lower, plain.Lower);
  EXPECT_EQ(hostile.Upper, plain.Upper);
  EXPECT_EQ(root, FindRuinRoot(0.6L, 1));
}

TEST_F(CallerModeTest, ModeComesBackAfterEveryKindOfOutcome) {
  EXPECT_TRUE(CalcFixedAmount("0", "10", "10", "200").IsRefusal());
  ExpectCallerModeRestored();
  EXPECT_THROW(CalcFixedAmount("abc", "10", "10", "200"), EConvertError);
  ExpectCallerModeRestored();
  EXPECT_THROW(CalcFixedRatio("40", "2", "1e-18", "300", "50"), EInvalidOp);
  ExpectCallerModeRestored();
  EXPECT_THROW(CalcFixedRatio("40", "10", "1e-18", "300", "50"), EZeroDivide);
  ExpectCallerModeRestored();
  EXPECT_THROW(CalcFixedAmount("60", "1e4000", "1e-1000", "1"), EOverflow);
  ExpectCallerModeRestored();
}

// Found by fuzzing: classifying a subnormal or a pseudo-denormal raised the
// x87 denormal-operand flag in the caller's status.
TEST_F(CallerModeTest, FormattingADenormalLeavesTheCallersFlags) {
  long double pseudo_denormal = 0;
  const unsigned char bytes[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0};
  std::memcpy(&pseudo_denormal, bytes, sizeof bytes);
  for (const long double value : {LDBL_TRUE_MIN, pseudo_denormal}) {
    EXPECT_EQ(FormatRuinPercent(value), "0.000");
    ExpectCallerModeRestored();
  }
}

// With the caller's exceptions unmasked a fault inside would trap; the
// guard masks them while it computes and the caller's mask comes back.
TEST_F(CallerModeTest, UnmaskedCallerExceptionsDoNotTrapInside) {
  std::feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  control_word_ = X87ControlWord();
  status_flags_ = X87ExceptionFlags();
  mxcsr_ = Mxcsr();
  EXPECT_THROW(CalcFixedRatio("40", "2", "1e-18", "300", "50"), EInvalidOp);
  ExpectCallerModeRestored();
}

// Each way a caller's unit can differ from the calculation's mode, in the
// x87 control word or in SSE's.
TEST(CalculationMode, TellsTheGuardsModeFromEveryOther) {
  struct Case {
    const char* name;
    std::uint16_t x87;
    std::uint32_t mxcsr;
    bool in_mode;
  };
  const Case cases[] = {
      {"the guard's", 0x037F, 0x1F80, true},
      {"infinity control set", 0x137F, 0x1F80, true},  // ignored since the 387
      {"53-bit precision", 0x027F, 0x1F80, false},
      {"24-bit precision", 0x007F, 0x1F80, false},
      {"x87 rounding upward", 0x0B7F, 0x1F80, false},
      {"x87 rounding toward zero", 0x0F7F, 0x1F80, false},
      {"x87 invalid unmasked", 0x037E, 0x1F80, false},
      {"SSE rounding downward", 0x037F, 0x3F80, false},
      {"SSE flush to zero", 0x037F, 0x9F80, false},
      {"SSE zero-divide unmasked", 0x037F, 0x1D80, false},
      {"SSE flags raised", 0x037F, 0x1F81, true},  // status, not mode
  };
  std::fenv_t saved;
  std::fegetenv(&saved);
  for (const Case& c : cases) {
    SetX87ControlWord(c.x87);
    std::uint32_t mxcsr = c.mxcsr;
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
    const bool in_mode = InCalculationFloatingPointMode();
    std::fesetenv(&saved);
    EXPECT_EQ(in_mode, c.in_mode) << c.name;
  }
  {
    std::fesetround(FE_UPWARD);
    FloatingPointModeGuard mode;
    EXPECT_TRUE(InCalculationFloatingPointMode());
  }
  EXPECT_FALSE(InCalculationFloatingPointMode());
  std::fesetenv(&saved);
}

TEST(CalculationModeDeathTest, TheCheckStopsAComputationOutsideTheMode) {
#ifdef TOVEK_CHECK_CALCULATION_MODE
  EXPECT_DEATH(
      {
        SetX87ControlWord(0x027F);  // 53-bit precision, as another runtime may leave it
        TOVEK_ASSERT_CALCULATION_MODE();
      },
      "calculation's floating-point mode");
  TOVEK_ASSERT_CALCULATION_MODE();  // the default mode is the calculation's
  FloatingPointModeGuard mode;
  TOVEK_ASSERT_CALCULATION_MODE();
#else
  GTEST_SKIP() << "this build compiles the check of the mode out";
#endif
}

}  // namespace
}  // namespace tovek
