// SPDX-License-Identifier: MIT
// Every question as tovek-calc asks it: words in, the typed answer, its
// sentence and its kind out.
#include "questions/answer_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numeric/read_back.h"
#include "questions/ask.h"
#include "render/render.h"

namespace tovek::questions {
namespace {

struct QuestionCase {
  const char* name;
  std::vector<std::string_view> words;
  std::string_view kind;
  std::string text;
};

void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class Questions : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(Questions, SentenceAndKind) {
  const Answer answer = Ask(GetParam().words);
  EXPECT_EQ(render::KindName(answer), GetParam().kind);
  EXPECT_EQ(render::Sentence(answer), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Questions,
    ::testing::Values(
        QuestionCase{"PageFixedAmount", {"fixed-amount", "60", "10", "10", "200"}, "bounds",
                     "0.020％＜破産確率≦0.030％"},
        QuestionCase{"PageRefusalHasNoFullStop", {"fixed-ratio", "40", "2", "100", "300", "50"}, "refusal",
                     "賭け率が不正です"},
        QuestionCase{"PageArithmeticError", {"fixed-ratio", "40", "10", "1e-18", "300", "50"}, "error",
                     "Floating point division by zero."},
        QuestionCase{"CapitalFixedAmount", {"capital", "fixed-amount", "60", "10", "10", "1"}, "answer",
                     "破産確率を1.000％以下にする資金：113.578万円以上（0.667％＜破産確率≦1.000％）"},
        QuestionCase{"CapitalFixedRatio", {"capital", "fixed-ratio", "40", "2", "5", "50", "1"}, "answer",
                     "破産確率を1.000％以下にする資金：237.83万円以上（0.859％＜破産確率≦1.000％）"},
        QuestionCase{"BetRate", {"bet-rate", "40", "2", "300", "50", "1"}, "answer",
                     "破産確率を1.000％以下にする賭け率：5.54362％以下（0.864％＜破産確率≦1.000％）"},
        QuestionCase{"Kelly", {"kelly", "40", "2", "300", "50"}, "answer",
                     "成長率最大の賭け率（ケリー基準）：10.000％（15.000％＜破産確率≦16.667％）、"
                     "その半分の5.000％：（0.433％＜破産確率≦0.504％）"},
        QuestionCase{"Doubt", {"doubt", "fixed-amount", "1000", "600", "10", "10", "200"}, "answer",
                     "勝率の95.000％信頼区間：56.888％～63.053％、0.001％＜破産確率≦0.390％、"
                     "下端でも期待値が正になる賭けの回数：106回以上"},
        QuestionCase{"DoubtWithoutEdgeAtTheLowerEnd", {"doubt", "fixed-amount", "100", "60", "10", "10", "200"},
                     "answer",
                     "勝率の95.000％信頼区間：49.721％～69.671％、0.000％＜破産確率≦100.000％"
                     "（区間の下端では期待値が正でないため、上限は100％）、"
                     "下端でも期待値が正になる賭けの回数：106回以上"},
        // The search for the bets runs to its cap of 10^12: 9.6·10^11 are enough.
        QuestionCase{"DoubtOfAThinEdge", {"doubt", "fixed-amount", "1000000", "500001", "10", "10", "200"},
                     "answer",
                     "勝率の95.000％信頼区間：49.902％～50.098％、92.086％＜破産確率≦100.000％"
                     "（区間の下端では期待値が正でないため、上限は100％）、"
                     "下端でも期待値が正になる賭けの回数：960365705173回以上"},
        QuestionCase{"DoubtBeyondTheCap", {"doubt", "fixed-amount", "10000000", "5000001", "10", "10", "200"},
                     "answer",
                     "勝率の95.000％信頼区間：49.969％～50.031％、97.429％＜破産確率≦100.000％"
                     "（区間の下端では期待値が正でないため、上限は100％）、"
                     "下端でも期待値が正になる賭けの回数：1000000000000回を調べても見つかりません"},
        QuestionCase{"NoCapitalIsEnough", {"capital", "fixed-amount", "50", "10", "10", "1"}, "refusal",
                     "期待値が正でないため、資金をいくら増やしても破産確率は100％です"},
        QuestionCase{"NoPositiveGrowth", {"kelly", "30", "2", "300", "50"}, "refusal",
                     "成長率が正になる賭け率はありません"},
        // Zero growth exactly at break-even: 0.1 − 0.9/9 and 0.8 − 0.2/0.25
        // computed to a hair from 0 and faulted on the page.
        QuestionCase{"KellyAtBreakEvenTenNine", {"kelly", "10", "9", "300", "50"}, "refusal",
                     "成長率が正になる賭け率はありません"},
        QuestionCase{"KellyAtBreakEvenEightyQuarter", {"kelly", "80", "0.25", "300", "50"}, "refusal",
                     "成長率が正になる賭け率はありません"},
        QuestionCase{"KellyAtBreakEvenFiftyOne", {"kelly", "50", "1", "300", "50"}, "refusal",
                     "成長率が正になる賭け率はありません"},
        QuestionCase{"KellyAtBreakEvenTwentyFour", {"kelly", "20", "4", "300", "50"}, "refusal",
                     "成長率が正になる賭け率はありません"},
        // No bet rate has an edge where R itself has none.
        QuestionCase{"BetRateWithoutEdge", {"bet-rate", "50", "1", "300", "50", "1"}, "refusal",
                     "期待値が正でないため、どの賭け率でも破産確率は100％です"},
        QuestionCase{"BetRateWithoutEdgeAtThree", {"bet-rate", "25", "3", "300", "50", "1"}, "refusal",
                     "期待値が正でないため、どの賭け率でも破産確率は100％です"},
        QuestionCase{"PageRefusalFirst", {"capital", "fixed-amount", "0", "10", "10", "1"}, "refusal",
                     "勝率の値が不正です"},
        QuestionCase{"TargetRefused", {"bet-rate", "40", "2", "300", "50", "100"}, "refusal",
                     "目標の破産確率が不正です"},
        QuestionCase{"ConversionError", {"capital", "fixed-amount", "abc", "10", "10", "1"}, "error",
                     "'abc' is not a valid floating point value."},
        // The first text that is not a number is named, whatever the compiler.
        QuestionCase{"FirstBadEntryIsNamed", {"capital", "fixed-amount", "abc", "def", "10", "1"}, "error",
                     "'abc' is not a valid floating point value."},
        QuestionCase{"FirstBadEntryIsNamedInADoubt", {"doubt", "fixed-ratio", "x", "y", "z", "5", "300", "50"},
                     "error", "'x' is not a valid floating point value."},
        // A stake of 99.999 ％: 0.4·2 > 0.6, a positive expectation, whose
        // growth is not; at 5 ％ and 30 ％ the expectation itself is not.
        QuestionCase{"DoubtGrowthNotExpectation", {"doubt", "fixed-ratio", "1000", "400", "2", "99.999", "300", "50"},
                     "answer",
                     "勝率の95.000％信頼区間：36.947％～43.112％、100.000％＜破産確率≦100.000％"
                     "（区間の下端では成長率が正でないため、上限は100％）、この勝率では賭けを増やしても下端の成長率は正になりません"},
        QuestionCase{"DoubtNoExpectation", {"doubt", "fixed-ratio", "1000", "300", "2", "5", "300", "50"}, "answer",
                     "勝率の95.000％信頼区間：27.172％～32.946％、100.000％＜破産確率≦100.000％"
                     "（区間の下端では期待値が正でないため、上限は100％）、この勝率では賭けを増やしても下端の期待値は正になりません"},
        QuestionCase{"GoalEver", {"goal", "300", "ever", "fixed-amount", "60", "10", "10", "200"}, "answer",
                     "目標300万円に先に届く：99.970％＜確率≦99.970％、先に破産する：0.030％＜確率≦0.030％、"
                     "決着までの回数の期待値：50.0回"},
        QuestionCase{"GoalWithinAHorizon", {"goal", "400", "1000", "fixed-ratio", "40", "2", "5", "300", "50"},
                     "answer",
                     "1000回以内に目標400万円に先に届く：99.706％＜確率≦99.706％、先に破産する：0.294％＜確率≦0.294％、"
                     "決着か期限までの回数の期待値：44.2回"},
        // The goal as typed, not rounded to six digits; the expected bets
        // one value where their bracket rounds to one.
        QuestionCase{"GoalAsTyped", {"goal", "200.0001", "ever", "fixed-amount", "60", "10", "10", "200"}, "answer",
                     "目標200.0001万円に先に届く：99.990％＜確率≦99.990％、先に破産する：0.010％＜確率≦0.010％、"
                     "決着までの回数の期待値：5.0回"},
        QuestionCase{"GoalNotAboveTheCapital", {"goal", "200", "ever", "fixed-amount", "60", "10", "10", "200"},
                     "refusal", "目標の資金が不正です"},
        QuestionCase{"GoalPageRefusalFirst", {"goal", "200", "ever", "fixed-amount", "0", "10", "10", "200"},
                     "refusal", "勝率の値が不正です"},
        QuestionCase{"DrawdownOnALattice", {"drawdown", "10", "1000", "fixed-amount", "55", "1", "1", "20"},
                     "answer",
                     "1000回以内にピークから10万円以上下落する：98.513％＜確率≦98.513％、"
                     "最大の下落の中央値：16万円、95パーセンタイル：28万円（厳密計算）"},
        // Deeper than the capital: the peak must rise first, and ruin may come before.
        QuestionCase{"DrawdownDeeperThanTheCapital", {"drawdown", "3", "200", "fixed-amount", "55", "1", "1", "2"},
                     "answer",
                     "200回以内にピークから3万円以上下落する：73.090％＜確率≦73.090％、"
                     "最大の下落の中央値：5万円、95パーセンタイル：13万円（厳密計算）"},
        QuestionCase{"DrawdownOfThePeak", {"drawdown", "25", "500", "fixed-ratio", "55", "1.2", "5", "100", "80"},
                     "answer",
                     "500回以内にピークから25％以上下落する：89.117％＜確率≦89.117％、"
                     "最大の下落の中央値：40.5655％～40.5686％、95パーセンタイル：59.7356％～59.7378％（厳密計算）"},
        // The drawdown as typed; on a lattice whose ruin lies half a unit
        // off, each quantile still one value it takes.
        QuestionCase{"DrawdownAsTyped", {"drawdown", "99.9999", "100", "fixed-ratio", "55", "1.2", "5", "100", "50"},
                     "answer",
                     "100回以内にピークから99.9999％以上下落する：0.000％＜確率≦0.000％、"
                     "最大の下落の中央値：29.6765％～29.6784％、95パーセンタイル：49.1469％～49.1495％（厳密計算）"},
        QuestionCase{"DrawdownRuinBetweenUnits", {"drawdown", "20.5", "120", "fixed-amount", "48", "1", "1", "20.5"},
                     "answer",
                     "120回以内にピークから20.5万円以上下落する：18.828％＜確率≦18.828％、"
                     "最大の下落の中央値：14万円、95パーセンタイル：23万円（厳密計算）"},
        QuestionCase{"DrawdownRefused", {"drawdown", "0", "10", "fixed-amount", "55", "1", "1", "20"}, "refusal",
                     "ピークからの下落が不正です"},
        QuestionCase{"DrawdownOfAllThePeakRefused",
                     {"drawdown", "100", "10", "fixed-ratio", "55", "1.2", "5", "100", "80"}, "refusal",
                     "ピークからの下落が不正です"},
        QuestionCase{"DrawdownPageRefusalFirst", {"drawdown", "0", "10", "fixed-amount", "0", "1", "1", "20"},
                     "refusal", "勝率の値が不正です"},
        QuestionCase{"DrawdownEverIsNoHorizon", {"drawdown", "10", "ever", "fixed-amount", "55", "1", "1", "20"},
                     "usage", "drawdown takes a HORIZON of whole bets, not ever"},
        QuestionCase{"HorizonRefused", {"within", "0", "fixed-amount", "60", "10", "10", "200"}, "refusal",
                     "賭けの回数が不正です"},
        QuestionCase{"WrongCount", {"capital", "fixed-amount", "60", "10", "10"}, "usage",
                     "capital fixed-amount takes 4 entries, got 3"},
        QuestionCase{"MissingModel", {"doubt", "60"}, "usage",
                     "doubt takes a model: fixed-amount, fixed-ratio or history, got '60'"},
        QuestionCase{"MissingModelOfCapital", {"capital", "60"}, "usage",
                     "capital takes a model: fixed-amount, fixed-ratio or history, got '60'"},
        QuestionCase{"MissingModelOfDrawdown", {"drawdown", "10", "100"}, "usage",
                     "drawdown DRAWDOWN HORIZON takes a model: fixed-amount, fixed-ratio or history"},
        QuestionCase{"MissingModelOfWithin", {"within", "60"}, "usage",
                     "within HORIZON takes a model: fixed-amount, fixed-ratio or history"}),
    [](const ::testing::TestParamInfo<QuestionCase>& row) { return std::string(row.param.name); });

// The rounded capital of a walk whose capital lies below the subnormal
// range read back as 0, which the page refuses: that aborted the program.
// Now the answer is the smallest capital the page takes.
TEST(CapitalForATarget, ACapitalBelowTheRangeIsTheSmallestThePageTakes) {
  const Answer answer = Ask({"capital", "fixed-amount", "99.99999999", "1e-4931", "1e-4931", "99.99999999999999999"});
  const auto* capital = std::get_if<TargetAnswer>(&answer);
  ASSERT_NE(capital, nullptr) << render::Sentence(answer);
  EXPECT_LE(capital->at_shown.Upper, capital->target);
  EXPECT_EQ(render::Sentence(answer),
            "破産確率を100.000％以下にする資金：3.6452e-4951万円以上（0.000％＜破産確率≦100.000％）");
}

// The capital is not an entry of the question: no placeholder capital may
// run arithmetic. 1 / 10^-4940 overflowed.
TEST(CapitalForATarget, NoArithmeticOnAPlaceholderCapital) {
  const Answer answer = Ask({"capital", "fixed-amount", "60", "1e-4940", "1e-4940", "99.9999"});
  const auto* capital = std::get_if<TargetAnswer>(&answer);
  ASSERT_NE(capital, nullptr) << render::Sentence(answer);
  EXPECT_LT(capital->exact, 1e-4940L);
  EXPECT_LE(capital->at_shown.Upper, capital->target);
}

// Where the edge is thin, the scan starts where the page's r still means
// something: it started at 10^-12 ％, where 1 + R·h keeps a few digits,
// and answered 1.98·10^-12 ％. With the ruin base refined, the answer meets
// the target for the true probability, near 1.1·10^-6 ％, where the page's
// own bracket, whose root is good to 10^-7, says far less. The root refined
// in 50 digits (n is 1.6·10^8 there) makes it the largest such rate: at
// 1.10735·10^-6 ％ the true value is 0.9275 ％, and the bracket of the
// extended real reached 0.99994 ％.
TEST(BetRateForATarget, AThinEdgeMeetsTheTargetForTheTrueProbability) {
  const Answer answer = Ask({"bet-rate", "50.000001", "1", "300", "50", "1"});
  const auto* rate = std::get_if<TargetAnswer>(&answer);
  ASSERT_NE(rate, nullptr) << render::Sentence(answer);
  EXPECT_NEAR(static_cast<double>(rate->exact), 1.120387e-6, 0.000002e-6);
  EXPECT_LE(rate->at_shown.Upper, 1);
  EXPECT_LE(rate->true_at_shown.Upper, 1);
  EXPECT_GT(rate->true_at_shown.Upper, 0.999);  // the bound is what limits it
  EXPECT_LE(rate->true_at_shown.Upper - rate->true_at_shown.Lower, 1e-7L);
}

// Options are the request's own; their values are read as entries where
// they are numbers of the page.
TEST(QuestionOptions, ConfidenceAndWinRate) {
  const Answer answer = Ask({"doubt", "fixed-amount", "1000", "60", "10", "10", "200"},
                            {Option("win-rate"), Option("confidence", "99")});
  const auto* doubt = std::get_if<DoubtAnswer>(&answer);
  ASSERT_NE(doubt, nullptr) << render::Sentence(answer);
  EXPECT_EQ(doubt->wins, 600);
  EXPECT_EQ(doubt->confidence, 99);
  EXPECT_EQ(render::Sentence(Ask({"doubt", "fixed-amount", "1000", "600", "10", "10", "200"},
                                 {Option("confidence", "x")})),
            "'x' is not a valid floating point value.");
}

TEST(QuestionOptions, ARequestTakesOnlyItsOwnOptions) {
  const std::vector<std::string_view> page = {"fixed-amount", "60", "10", "10", "200"};
  EXPECT_EQ(render::Sentence(Ask(page, {Option("plot", "y.png")})), "fixed-amount takes no option --plot");
  EXPECT_EQ(render::Sentence(Ask(page, {Option("paths", "5")})), "fixed-amount takes no option --paths");
  EXPECT_EQ(render::Sentence(Ask({"kelly", "40", "2", "300", "50"}, {Option("confidence", "90")})),
            "kelly takes no option --confidence");
  EXPECT_EQ(render::Sentence(Ask({"within", "5", "fixed-amount", "60", "10", "10", "200"}, {Option("paths", "0")})),
            "--paths takes a whole number from 1 to 1000000000, got '0'");
  EXPECT_EQ(render::KindName(Ask(page, {Option("json")})), "bounds");
}

// A simulation that input could make endless is refused before it runs.
TEST(WithinHorizon, TheWorkOfASimulationIsBounded) {
  const std::vector<std::string_view> far = {"within", "1e18", "fixed-amount", "60", "10", "10", "200"};
  EXPECT_EQ(render::Sentence(Ask(far, {Option("monte-carlo"), Option("budget", "1000000000000")})),
            "within simulates at most 100000000000 bets: --paths times the lesser of HORIZON and --budget");
  const Answer cut = Ask(far, {Option("monte-carlo"), Option("paths", "1"), Option("budget", "10")});
  const auto* within = std::get_if<WithinAnswer>(&cut);
  ASSERT_NE(within, nullptr) << render::Sentence(cut);
  EXPECT_EQ(within->simulation.steps, 10u);
  EXPECT_EQ(within->simulation.cut, 1u);
  // Each way takes its own settings only.
  EXPECT_EQ(render::Sentence(Ask(far, {Option("paths", "5")})), "--paths is for --monte-carlo");
  EXPECT_EQ(render::Sentence(Ask(far, {Option("monte-carlo"), Option("work", "5")})),
            "--work is for the exact computation, not --monte-carlo");
}

// A drawdown's simulation is bounded before it runs, and says what it is.
TEST(DrawdownFromThePeak, TheSimulationIsBoundedAndSaysSo) {
  const std::vector<std::string_view> asked = {"drawdown", "10", "100", "fixed-amount", "55", "1", "1", "20"};
  EXPECT_EQ(render::Sentence(Ask(asked, {Option("monte-carlo"), Option("paths", "10000001")})),
            "drawdown simulates at most 10000000 paths");
  const std::vector<std::string_view> far = {"drawdown", "10", "1e9", "fixed-amount", "55", "1", "1", "20"};
  EXPECT_EQ(render::Sentence(Ask(far, {Option("monte-carlo"), Option("paths", "1000")})),
            "drawdown simulates at most 100000000000 bets: --paths times HORIZON");
  EXPECT_EQ(render::Sentence(Ask(asked, {Option("seed", "5")})), "--seed is for --monte-carlo");
  const Answer simulated = Ask(asked, {Option("monte-carlo"), Option("paths", "1000")});
  const auto* drawdown = std::get_if<DrawdownSimulatedAnswer>(&simulated);
  ASSERT_NE(drawdown, nullptr) << render::Sentence(simulated);
  EXPECT_EQ(drawdown->simulation.paths, 1000u);
  EXPECT_NE(render::Sentence(simulated).find("試行1000回、シード20261222によるシミュレーション）"), std::string::npos)
      << render::Sentence(simulated);
  EXPECT_NE(render::Sentence(Ask(asked)).find("（厳密計算）"), std::string::npos);
}

// Within a horizon the answer is exact by default: the 51.267 ％ that the
// simulation missed, and ruin ever is the page's own bracket.
TEST(WithinHorizon, ExactByDefaultAndEverIsThePagesBracket) {
  EXPECT_EQ(render::Sentence(Ask({"within", "300", "fixed-amount", "80", "3", "10", "20"})),
            "300回以内：51.267％＜破産確率≦51.267％");
  EXPECT_EQ(render::Sentence(Ask({"within", "ever", "fixed-ratio", "40", "2", "5", "300", "50"})),
            "0.433％＜破産確率≦0.504％");
  const Answer cut = Ask({"within", "1000000", "fixed-amount", "50.5", "10", "10", "200"}, {Option("work", "1000")});
  EXPECT_NE(render::Sentence(cut).find("（計算量の上限で"), std::string::npos) << render::Sentence(cut);
}

// Each question over time reads the page its form names: on either page
// it is answered, and within ever gives that page's own bracket.
TEST(WithinHorizon, EachQuestionOverTimeReadsItsOwnPage) {
  const std::vector<std::vector<std::string_view>> pages = {
      {"fixed-amount", "60", "10", "10", "200"},
      {"fixed-ratio", "40", "2", "5", "300", "50"},
  };
  const std::vector<std::vector<std::string_view>> leads = {
      {"within", "20"}, {"within", "ever"}, {"curve", "20"}, {"goal", "400", "20"}, {"drawdown", "30", "20"},
  };
  for (const auto& page : pages) {
    for (const auto& lead : leads) {
      std::vector<std::string_view> words = lead;
      words.insert(words.end(), page.begin(), page.end());
      const Answer answer = Ask(words);
      SCOPED_TRACE(std::string(lead[0]) + " " + std::string(page[0]));
      EXPECT_EQ(render::KindName(answer), lead[1] == "ever" ? "bounds" : "answer") << render::Sentence(answer);
    }
    std::vector<std::string_view> ever = {"within", "ever"};
    ever.insert(ever.end(), page.begin(), page.end());
    EXPECT_EQ(render::Sentence(Ask(ever)), render::Sentence(Ask(page)));
  }
}

// The curve comes from the same computation: it rises, ends at the answer
// of within, and its median lies inside it.
TEST(RuinCurve, RisesToTheAnswerOfWithinWithItsMedian) {
  const std::vector<std::string_view> entries = {"fixed-amount", "80", "3", "10", "20"};
  std::vector<std::string_view> curve_words = {"curve", "300"}, within_words = {"within", "300"};
  curve_words.insert(curve_words.end(), entries.begin(), entries.end());
  within_words.insert(within_words.end(), entries.begin(), entries.end());
  const Answer answer = Ask(curve_words);
  const auto* curve = std::get_if<CurveAnswer>(&answer);
  ASSERT_NE(curve, nullptr) << render::Sentence(answer);
  ASSERT_EQ(curve->points.size(), 300u);
  for (std::size_t i = 1; i < curve->points.size(); ++i) {
    EXPECT_EQ(curve->points[i].bets, i + 1);
    EXPECT_GE(curve->points[i].upper, curve->points[i - 1].lower);
  }
  const auto within = std::get<WithinExactAnswer>(Ask(within_words));
  EXPECT_EQ(curve->points.back().lower, within.exact.lower);
  EXPECT_EQ(curve->points.back().upper, within.exact.upper);
  const std::size_t m = curve->median.earliest;
  ASSERT_GE(m, 1u);
  EXPECT_GE(curve->points[m - 1].upper, curve->points.back().lower / 2);
  if (m >= 2) {
    EXPECT_LT(curve->points[m - 2].upper, curve->points.back().lower / 2);
  }
  EXPECT_EQ(render::Sentence(answer), "300回以内：51.267％＜破産確率≦51.267％、その間に破産する場合の回数の中央値：19回");

  const Answer sampled = Ask(curve_words, {Option("points", "4")});
  std::vector<std::uint64_t> bets;
  for (const auto& point : std::get<CurveAnswer>(sampled).points) bets.push_back(point.bets);
  EXPECT_EQ(bets, (std::vector<std::uint64_t>{1, 7, 45, 300}));
  // --points N gives N rows, rising, from 1 to the horizon (30 gave 26),
  // and every t from N = HORIZON on.
  for (const std::uint64_t n : {2u, 3u, 30u, 100u, 299u, 300u, 1000u}) {
    const Answer asked = Ask(curve_words, {Option("points", std::to_string(n))});
    const auto& points = std::get<CurveAnswer>(asked).points;
    ASSERT_EQ(points.size(), std::min<std::uint64_t>(n, 300)) << n;
    EXPECT_EQ(points.front().bets, 1u) << n;
    EXPECT_EQ(points.back().bets, 300u) << n;
    for (std::size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i - 1].bets, points[i].bets) << n;
  }
  EXPECT_EQ(render::Sentence(Ask({"curve", "2000000", "fixed-amount", "60", "10", "10", "200"})),
            "curve computes at most 1000000 bets");
  EXPECT_EQ(render::Sentence(Ask({"curve", "ever", "fixed-amount", "60", "10", "10", "200"})),
            "curve takes a HORIZON of whole bets, not ever");
}

TEST(Catching, AnyExceptionBecomesAnErrorAnswer) {
  const std::vector<std::string> none;
  EXPECT_EQ(render::Sentence(Catching([]() -> Answer { throw std::runtime_error("disk on fire"); }, none)),
            "disk on fire.");
  EXPECT_EQ(render::Sentence(Catching([]() -> Answer { throw 42; }, none)), "Unknown error.");
  EXPECT_EQ(render::Sentence(Catching([]() -> Answer { throw std::bad_alloc(); }, none)), "Out of memory.");
}

// A capital or bet rate whose shown value no step of its last digit
// holds at: the error says what was tried, whole, wherever it is said.
TEST(Catching, AReadBackSearchThatFailsIsSaidWhole) {
  const std::vector<std::string> none;
  const Answer answer = Catching(
      []() -> Answer {
        numeric::SearchReadBack(numeric::ShownDecimal{"500000", 1}, numeric::StepAway::Up, "capital",
                                [](Extended, const numeric::ShownDecimal&) { return false; });
        return RefusalAnswer{};
      },
      none);
  const std::string said =
      "no capital shown to 6 significant digits, within 64 steps of its last digit, keeps the upper bound of the "
      "ruin probability at or under the target.";
  EXPECT_EQ(render::Sentence(answer), said);
  EXPECT_EQ(render::BatchRow(answer), "error\t" + said);
  EXPECT_EQ(render::Json(answer), "{\"kind\":\"error\",\"message\":\"" + said + "\"}");
}

TEST(AnswerPage, ConversionErrorKeepsEveryByteOfTheText) {
  const std::string text("6\0" "0\xff", 4);
  const std::vector<std::string> entries{text, "10", "10", "200"};
  EXPECT_EQ(render::Sentence(AnswerPage(Model::FixedAmount, entries)),
            "'" + text + "' is not a valid floating point value.");
}

}  // namespace
}  // namespace tovek::questions
