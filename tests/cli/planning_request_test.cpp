// SPDX-License-Identifier: MIT
// The planning questions as tovek-calc asks them: entry texts in, the
// sentence, its kind and its JSON out.
#include "cli/request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_names.h"

namespace tovek::cli {
namespace {

// Asks planning questions in process and checks what comes back. Ask hands entry texts to
// AnswerRequest as if they were typed as arguments. A table of cases compares the kind and
// sentence of each result, and the JSON tests compare how such a result renders through Json. The
// last test asks no question and feeds single options to TakeOption. Each test builds its own
// options, so their order does not matter.
CalculationResult Ask(const std::vector<std::string_view>& fields, const RequestOptions& options = {}) {
  return AnswerRequest(fields, options, Source::Arguments);
}

// One row of the table below. The fields are views that own no text, so they must point at string
// literals or other text that outlives the test run. The name becomes part of the test's name, so
// it has to be unique and made of letters, digits or underscores.
struct QuestionCase {
  const char* name;
  std::vector<std::string_view> fields;
  ResultKind kind;
  std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QuestionCase. Without it a failure would print the row as raw bytes.
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class PlanningQuestions : public ::testing::TestWithParam<QuestionCase> {};

// Both checks are EXPECT, so a wrong kind still shows the sentence that came with it. The sentence
// is compared whole, down to its full-width signs and its decimals.
TEST_P(PlanningQuestions, SentenceAndKind) {
  const CalculationResult r = Ask(GetParam().fields);
  EXPECT_EQ(r.kind, GetParam().kind);
  EXPECT_EQ(r.text, GetParam().text);
}

// Kelly can be checked by hand: 40 % wins at a ratio of 2 give 0.4 - 0.6 / 2 = 10 %, while 30 %
// gives 0.3 - 0.7 / 2, below zero, hence the refusal. The two Doubt rows share a win rate of 60 %,
// so both need 106 bets. With 100 bets the interval reaches down to 49.721 %, under the 50 % at
// which equal wins and losses break even, so the upper bound becomes 100 %.
INSTANTIATE_TEST_SUITE_P(
    Questions, PlanningQuestions,
    ::testing::Values(
        QuestionCase{"CapitalFixedAmount", {"capital", "fixed-amount", "60", "10", "10", "1"},
                     ResultKind::Answer,
                     "破産確率を1.000％以下にする資金：113.578万円以上（0.667％＜破産確率≦1.000％）"},
        QuestionCase{"CapitalFixedRatio", {"capital", "fixed-ratio", "40", "2", "5", "50", "1"},
                     ResultKind::Answer,
                     "破産確率を1.000％以下にする資金：237.83万円以上（0.859％＜破産確率≦1.000％）"},
        QuestionCase{"BetRate", {"bet-rate", "40", "2", "300", "50", "1"}, ResultKind::Answer,
                     "破産確率を1.000％以下にする賭け率：5.54362％以下（0.864％＜破産確率≦1.000％）"},
        QuestionCase{"Kelly", {"kelly", "40", "2", "300", "50"}, ResultKind::Answer,
                     "成長率最大の賭け率（ケリー基準）：10.000％（15.000％＜破産確率≦16.667％）、"
                     "その半分の5.000％：（0.433％＜破産確率≦0.504％）"},
        QuestionCase{"Doubt", {"doubt", "fixed-amount", "1000", "600", "10", "10", "200"},
                     ResultKind::Answer,
                     "勝率の95.000％信頼区間：56.888％～63.053％、0.001％＜破産確率≦0.390％、"
                     "下端でも期待値が正になる賭けの回数：106回以上"},
        QuestionCase{"DoubtWithoutEdgeAtTheLowerEnd",
                     {"doubt", "fixed-amount", "100", "60", "10", "10", "200"}, ResultKind::Answer,
                     "勝率の95.000％信頼区間：49.721％～69.671％、0.000％＜破産確率≦100.000％"
                     "（区間の下端では期待値が正でないため、上限は100％）、"
                     "下端でも期待値が正になる賭けの回数：106回以上"},
        QuestionCase{"NoCapitalIsEnough", {"capital", "fixed-amount", "50", "10", "10", "1"},
                     ResultKind::Refusal,
                     "期待値が正でないため、資金をいくら増やしても破産確率は100％です"},
        QuestionCase{"NoPositiveGrowth", {"kelly", "30", "2", "300", "50"}, ResultKind::Refusal,
                     "成長率が正になる賭け率はありません"},
        QuestionCase{"PageRefusalFirst", {"capital", "fixed-amount", "0", "10", "10", "1"},
                     ResultKind::Refusal, "勝率の値が不正です"},
        QuestionCase{"TargetRefused", {"bet-rate", "40", "2", "300", "50", "100"},
                     ResultKind::Refusal, "目標の破産確率が不正です"},
        QuestionCase{"ConversionError", {"capital", "fixed-amount", "abc", "10", "10", "1"},
                     ResultKind::Error, "'abc' is not a valid floating point value."},
        QuestionCase{"HorizonRefused", {"within", "0", "fixed-amount", "60", "10", "10", "200"},
                     ResultKind::Refusal, "賭けの回数が不正です"},
        QuestionCase{"WrongCount", {"capital", "fixed-amount", "60", "10", "10"}, ResultKind::Usage,
                     "capital fixed-amount takes 4 entries, got 3"},
        QuestionCase{"MissingModel", {"doubt", "60"}, ResultKind::Usage,
                     "doubt takes a model: fixed-amount or fixed-ratio"}),
    [](const ::testing::TestParamInfo<QuestionCase>& row) { return std::string(row.param.name); });

TEST(PlanningJson, PageFormsGiveEveryDigitOfTheirBounds) {
  RequestOptions json;
  json.json = true;
  const CalculationResult r = Ask({"fixed-amount", "60", "10", "10", "2000"}, json);
  // Shown as 0.000％, but a script still learns how far from 0 it is.
  EXPECT_EQ(r.text, "0.000％＜破産確率≦0.000％");
  EXPECT_NE(r.Json().find("\"kind\":\"bounds\",\"lower\":"), std::string::npos) << r.Json();
  // An exponent shows that the tiny bound was written out and not rounded to zero as in the
  // sentence.
  EXPECT_NE(r.Json().find("e-"), std::string::npos) << r.Json();
  // The bounds are percentages. Losing 40 % against winning 60 % at equal stakes gives (2/3)^20 =
  // 0.0300729 % for the 20 losses that use up 200, and one more factor of 2/3 gives the lower
  // 0.0200486 %.
  EXPECT_EQ(Ask({"fixed-amount", "60", "10", "10", "200"}).Json(),
            "{\"kind\":\"bounds\",\"lower\":0.02004858359513749765,"
            "\"upper\":0.030072874944585489367,\"text\":\"0.020％＜破産確率≦0.030％\"}");
}

TEST(PlanningJson, AnswersCarryTheirNumbersAndSentence) {
  const CalculationResult r = Ask({"capital", "fixed-amount", "60", "10", "10", "1"});
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // leaves the digits of "exact" open.
  EXPECT_EQ(r.Json().rfind("{\"kind\":\"answer\",\"question\":\"capital\",\"target\":1,\"capital\":113.578,"
                         "\"exact\":",
                         0),
            0u)
      << r.Json();
  EXPECT_NE(r.Json().find("\"sentence\":\"破産確率を1.000％以下にする資金"), std::string::npos);
  // A refusal carries just its kind and message, without the question or its numbers.
  EXPECT_EQ(Ask({"kelly", "30", "2", "300", "50"}).Json(),
            "{\"kind\":\"refusal\",\"message\":\"成長率が正になる賭け率はありません\"}");
  // JSON is UTF-8: a byte that is not stands as U+FFFD.
  EXPECT_EQ(Ask({"capital", "fixed-amount", "\xff", "10", "10", "1"}).Json(),
            "{\"kind\":\"error\",\"message\":\"'\\ufffd' is not a valid floating point value.\"}");
}

TEST(PlanningOptions, TakenAsArgumentsOrFields) {
  RequestOptions o;
  // The count says how many entries the option used up: 2 when its value is the entry after it, 1
  // when the value follows an equals sign.
  EXPECT_EQ(TakeOption("--paths", std::string_view("5000"), o).used, 2);
  EXPECT_EQ(o.simulation.paths, 5000u);
  EXPECT_EQ(TakeOption("--seed=7", std::nullopt, o).used, 1);
  EXPECT_EQ(o.simulation.seed, 7u);
  // The confidence is kept as the text given, unlike the paths and the seed, which are stored as
  // numbers.
  EXPECT_EQ(TakeOption("--confidence=99", std::nullopt, o).used, 1);
  EXPECT_EQ(o.confidence, "99");
  // A whole number out of range is answered with the range, and a value that is no whole number
  // with the value itself.
  EXPECT_EQ(TakeOption("--jobs=0", std::nullopt, o).wrong, "--jobs takes 1 to 1024");
  EXPECT_EQ(TakeOption("--paths=many", std::nullopt, o).wrong,
            "--paths takes a whole number, got 'many'");
  EXPECT_EQ(TakeOption("--bogus", std::nullopt, o).wrong, "unknown option '--bogus'");
  // With neither an equals sign nor a following entry there is no value to take.
  EXPECT_EQ(TakeOption("--seed", std::nullopt, o).wrong, "--seed needs a value");
}

}  // namespace
}  // namespace tovek::cli
