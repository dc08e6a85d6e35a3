// SPDX-License-Identifier: MIT
#include "ruin/fixed_amount.h"

#include <gtest/gtest.h>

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
  const char* win_amount;
  const char* loss_amount;
  const char* capital;
};

void PrintTo(const Entries& e, std::ostream* os) { *os << Printable(e.win_rate) << "/" << Printable(e.win_amount) << "/" << Printable(e.loss_amount) << "/" << Printable(e.capital); }

RuinOutcome Calc(const Entries& e) {
  return CalcFixedAmount(e.win_rate, e.win_amount, e.loss_amount, e.capital);
}

TEST(FixedAmount, DefaultEntriesGiveTheDesignedBracket) {
  const RuinOutcome outcome = CalcFixedAmount("60", "10", "10", "200");
  ASSERT_TRUE(outcome.IsBounds());
  EXPECT_NEAR_EXT(outcome.Bounds().Lower, 0.0200486L, 1e-7L);
  EXPECT_NEAR_EXT(outcome.Bounds().Upper, 0.0300729L, 1e-7L);
  EXPECT_EQ(Sentence(outcome), "0.020％＜破産確率≦0.030％");
}

struct SentenceCase {
  Entries entries;
  const char* sentence;
};

void PrintTo(const SentenceCase& c, std::ostream* os) { PrintTo(c.entries, os); }

std::string EntriesName(const Entries& e) {
  return test_support::JoinedRowName({e.win_rate, e.win_amount, e.loss_amount, e.capital});
}

template <typename Case>
std::string RowEntriesName(const ::testing::TestParamInfo<Case>& row) {
  return EntriesName(row.param.entries);
}

class FixedAmountSentences : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(FixedAmountSentences, Bracket) { ExpectBracket(Calc(GetParam().entries), GetParam().sentence); }

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FixedAmountSentences,
    ::testing::Values(
        SentenceCase{{"55", "10", "10", "200"}, "1.479％＜破産確率≦1.807％"},
        SentenceCase{{"51", "10", "10", "200"}, "43.166％＜破産確率≦44.928％"},
        SentenceCase{{"60", "20", "10", "100"}, "0.018％＜破産確率≦0.040％"},
        SentenceCase{{"99", "10", "10", "10"}, "0.010％＜破産確率≦1.010％"},
        // p equals 1/(r + 1), which is not greater: certain ruin.
        SentenceCase{{"50", "10", "10", "200"}, "100.000％＜破産確率≦100.000％"},
        SentenceCase{{"30", "10", "10", "200"}, "100.000％＜破産確率≦100.000％"},
        // 40/100 and 1/2.5 round to the same extended value.
        SentenceCase{{"40", "15", "10", "200"}, "100.000％＜破産確率≦100.000％"},
        SentenceCase{{"50.0001", "10", "10", "200"}, "99.992％＜破産確率≦99.992％"},
        // One round of the solver gives x = 0.5 exactly.
        SentenceCase{{"50", "1e30", "1", "1"}, "25.000％＜破産確率≦50.000％"},
        // Both powers underflow to 0 without error.
        SentenceCase{{"60", "10", "10", "1e6"}, "0.000％＜破産確率≦0.000％"},
        // n = 1e-7: the capital is not rounded to whole losses.
        SentenceCase{{"60", "10", "10", "0.000001"}, "66.667％＜破産確率≦100.000％"},
        // W/L underflows to 0, so r + 1 = 1 and x = 1.
        SentenceCase{{"60", "1e-4000", "1e4000", "1"}, "100.000％＜破産確率≦100.000％"},
        // Entries as the edit boxes may hold them.
        SentenceCase{{" 60 ", "+10", "10.", "2e2"}, "0.020％＜破産確率≦0.030％"}),
    RowEntriesName<SentenceCase>);

struct RefusalCase {
  Entries entries;
  std::string_view message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { PrintTo(c.entries, os); }

class FixedAmountRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FixedAmountRefusals, FirstFailingTestWins) {
  const RuinOutcome outcome = Calc(GetParam().entries);
  ASSERT_TRUE(outcome.IsRefusal());
  EXPECT_EQ(outcome.RefusalMessage(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, FixedAmountRefusals,
    ::testing::Values(RefusalCase{{"0", "10", "10", "200"}, "勝率の値が不正です"},
                      RefusalCase{{"100", "10", "10", "200"}, "勝率の値が不正です"},
                      RefusalCase{{"-5", "10", "10", "200"}, "勝率の値が不正です"},
                      RefusalCase{{"150", "10", "10", "200"}, "勝率の値が不正です"},
                      RefusalCase{{"-0", "10", "10", "200"}, "勝率の値が不正です"},
                      RefusalCase{{"60", "0", "10", "200"}, "利益・損失の値が不正です"},
                      RefusalCase{{"60", "10", "0", "200"}, "利益・損失の値が不正です"},
                      RefusalCase{{"60", "-10", "10", "200"}, "利益・損失の値が不正です"},
                      RefusalCase{{"60", "10", "10", "0"}, "資金の値が不正です"},
                      RefusalCase{{"60", "10", "10", "-1"}, "資金の値が不正です"},
                      // The win rate is tested before the capital.
                      RefusalCase{{"150", "10", "10", "0"}, "勝率の値が不正です"},
                      // The amounts before the capital.
                      RefusalCase{{"60", "0", "10", "0"}, "利益・損失の値が不正です"}),
    RowEntriesName<RefusalCase>);

TEST(FixedAmount, AllConversionsComeBeforeAnyTest) {
  // The win rate is out of range, but the capital text is reported.
  EXPECT_THROW_MSG(CalcFixedAmount("150", "10", "10", "abc"), EConvertError,
                   "'abc' is not a valid floating point value");
  // The first text that is not a number is the one named.
  EXPECT_THROW_MSG(CalcFixedAmount("60", "x", "y", "200"), EConvertError,
                   "'x' is not a valid floating point value");
  EXPECT_THROW_MSG(CalcFixedAmount("60", "10", "", "200"), EConvertError,
                   "'' is not a valid floating point value");
}

TEST(FixedAmount, OverflowAtTheEndsOfTheRange) {
  // W/L beyond the range.
  EXPECT_THROW_MSG(CalcFixedAmount("60", "1e4000", "1e-1000", "1"), EOverflow,
                   "Floating point overflow");
  // C/L beyond the range.
  EXPECT_THROW_MSG(CalcFixedAmount("60", "10", "1e-1000", "1e4000"), EOverflow,
                   "Floating point overflow");
  // The solver overflows for a gain ratio near the top of the range.
  EXPECT_THROW_MSG(CalcFixedAmount("90", "1e4932", "1", "1"), EOverflow,
                   "Floating point overflow");
}

}  // namespace
}  // namespace tovek
