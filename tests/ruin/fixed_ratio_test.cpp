// SPDX-License-Identifier: MIT
#include "ruin/fixed_ratio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bracket.h"
#include "expect_error.h"
#include "near.h"
#include "printable.h"
#include "support/test_names.h"
#include "ruin/errors.h"

namespace tovek {
namespace {

struct Entries {
  const char* win_rate;
  const char* ratio;
  const char* bet_rate;
  const char* capital;
  const char* threshold;
};

void PrintTo(const Entries& e, std::ostream* os) { *os << Printable(e.win_rate) << "/" << Printable(e.ratio) << "/" << Printable(e.bet_rate) << "/" << Printable(e.capital) << "/" << Printable(e.threshold); }

RuinOutcome Calc(const Entries& e) {
  return CalcFixedRatio(e.win_rate, e.ratio, e.bet_rate, e.capital, e.threshold);
}

struct SentenceCase {
  Entries entries;
  const char* sentence;
};

void PrintTo(const SentenceCase& c, std::ostream* os) { PrintTo(c.entries, os); }

std::string EntriesName(const Entries& e) {
  return test_support::JoinedRowName({e.win_rate, e.ratio, e.bet_rate, e.capital, e.threshold});
}

template <typename Case>
std::string RowEntriesName(const ::testing::TestParamInfo<Case>& row) {
  return EntriesName(row.param.entries);
}

class FixedRatioSentences : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(FixedRatioSentences, Bracket) { ExpectBracket(Calc(GetParam().entries), GetParam().sentence); }

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FixedRatioSentences,
    ::testing::Values(
        SentenceCase{{"40", "2", "5", "300", "50"}, "0.433％＜破産確率≦0.504％"},
        SentenceCase{{"60", "1", "10", "100", "50"}, "8.867％＜破産確率≦12.207％"},
        // n = 0: the upper bound is 100, the lower 100·x.
        SentenceCase{{"40", "2", "5", "300", "300"}, "85.945％＜破産確率≦100.000％"},
        // p below 1/(r + 1): x = 1.
        SentenceCase{{"30", "2", "5", "300", "50"}, "100.000％＜破産確率≦100.000％"},
        SentenceCase{{"50", "1", "10", "100", "50"}, "100.000％＜破産確率≦100.000％"},
        // h = 0.5: r = 1 exactly, n = log2 6.
        SentenceCase{{"60", "2", "50", "300", "50"}, "23.373％＜破産確率≦35.060％"},
        SentenceCase{{"70", "0.5", "20", "200", "100"}, "100.000％＜破産確率≦100.000％"},
        SentenceCase{{"99", "2", "99.99999", "300", "50"}, "3.793％＜破産確率≦72.084％"},
        SentenceCase{{"40", "2", "99.9", "300", "50"}, "100.000％＜破産確率≦100.000％"},
        // 1 − h rounds to 1 − 2^-64, not to 1: just rounded logarithms.
        SentenceCase{{"40", "2", "3e-18", "300", "50"}, "0.000％＜破産確率≦0.000％"},
        // 1 + R·h rounds to 1: r = 0 and x = 1.
        SentenceCase{{"40", "1e-4940", "5", "300", "50"}, "100.000％＜破産確率≦100.000％"}),
    RowEntriesName<SentenceCase>);

TEST(FixedRatio, DefaultEntriesWorkingValues) {
  const RuinOutcome outcome = CalcFixedRatio("40", "2", "5", "300", "50");
  ASSERT_TRUE(outcome.IsBounds());
  // x ≈ 0.8594481 and n ≈ 34.93165: Upper = 100·x^n.
  EXPECT_NEAR_EXT(outcome.Bounds().Upper, 100 * std::pow(0.8594481L, 34.93165L), 2e-5L);
  EXPECT_NEAR_EXT(outcome.Bounds().Lower / outcome.Bounds().Upper, 0.8594481L, 1e-7L);
}

struct RefusalCase {
  Entries entries;
  std::string_view message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { PrintTo(c.entries, os); }

class FixedRatioRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FixedRatioRefusals, FirstFailingTestWins) {
  const RuinOutcome outcome = Calc(GetParam().entries);
  ASSERT_TRUE(outcome.IsRefusal());
  EXPECT_EQ(outcome.RefusalMessage(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, FixedRatioRefusals,
    ::testing::Values(RefusalCase{{"40", "0", "5", "300", "50"}, "勝率 または 利益/損失 の値が不正です"},
                      RefusalCase{{"40", "-1", "5", "300", "50"}, "勝率 または 利益/損失 の値が不正です"},
                      RefusalCase{{"0", "2", "5", "300", "50"}, "勝率 または 利益/損失 の値が不正です"},
                      RefusalCase{{"100", "2", "5", "300", "50"}, "勝率 または 利益/損失 の値が不正です"},
                      RefusalCase{{"40", "2", "0", "300", "50"}, "賭け率が不正です"},
                      RefusalCase{{"40", "2", "100", "300", "50"}, "賭け率が不正です"},
                      RefusalCase{{"40", "2", "5", "-1", "50"}, "資産の値が不正です"},
                      // A capital of 0 passes its own test and fails the threshold's.
                      RefusalCase{{"40", "2", "5", "0", "50"}, "破産条件が不正です"},
                      RefusalCase{{"40", "2", "5", "300", "0"}, "破産条件が不正です"},
                      RefusalCase{{"40", "2", "5", "300", "301"}, "破産条件が不正です"},
                      // Texts after a failed test are never converted.
                      RefusalCase{{"0", "2", "abc", "300", "50"}, "勝率 または 利益/損失 の値が不正です"},
                      RefusalCase{{"40", "2", "0", "x", "y"}, "賭け率が不正です"},
                      RefusalCase{{"40", "2", "5", "-1", "x"}, "資産の値が不正です"}),
    RowEntriesName<RefusalCase>);

TEST(FixedRatio, EachTextIsConvertedWhenTheCalculationReachesIt) {
  // The ratio is converted before the first test, so it is reported even
  // with a win rate out of range.
  EXPECT_THROW_MSG(CalcFixedRatio("0", "abc", "5", "300", "50"), EConvertError,
                   "'abc' is not a valid floating point value");
  EXPECT_THROW_MSG(CalcFixedRatio("40", "2", "abc", "300", "50"), EConvertError,
                   "'abc' is not a valid floating point value");
  EXPECT_THROW_MSG(CalcFixedRatio("40", "2", "5", "300", "5 0"), EConvertError,
                   "'5 0' is not a valid floating point value");
}

// These run in the optimized build too, where a reordered status test
// would report the wrong fault.
TEST(FixedRatio, ArithmeticFaultsInTheOrderTheyArise) {
  // 1 − h and 1 + R·h both round to 1: 0/0.
  EXPECT_THROW_MSG(CalcFixedRatio("40", "2", "1e-18", "300", "50"), EInvalidOp,
                   "Invalid floating point operation");
  // Only 1 − h rounds to 1.
  EXPECT_THROW_MSG(CalcFixedRatio("40", "10", "1e-18", "300", "50"), EZeroDivide,
                   "Floating point division by zero");
  // T/A underflows to 0 and its logarithm divides by zero.
  EXPECT_THROW_MSG(CalcFixedRatio("40", "2", "5", "1e1000", "1e-4000"), EZeroDivide,
                   "Floating point division by zero");
  // Bad in both ways: r comes first, so 0/0 is what is reported.
  EXPECT_THROW_MSG(CalcFixedRatio("40", "2", "1e-18", "1e1000", "1e-4000"), EInvalidOp,
                   "Invalid floating point operation");
}

}  // namespace
}  // namespace tovek
