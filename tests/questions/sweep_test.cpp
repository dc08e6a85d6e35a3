// SPDX-License-Identifier: MIT
#include "questions/sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questions/ask.h"
#include "render/render.h"
#include "support/thread_executor.h"

namespace tovek::questions {
namespace {

// The TSV rows of a sweep, or its answer when it does not run.
std::vector<std::string> Rows(const std::vector<std::string_view>& words, unsigned threads = 1) {
  // A request that fails to match or to plan comes back as a single row headed by its kind, so the
  // tests compare failures and results in the same way.
  const auto matched = MatchRequest(words, {}, Source::Arguments);
  if (const auto* usage = std::get_if<UsageAnswer>(&matched)) return {"usage: " + usage->reason};
  const auto planned = PlanSweep(std::get<Request>(matched));
  if (const auto* wrong = std::get_if<Answer>(&planned)) {
    return {std::string(render::KindName(*wrong)) + ": " + render::Sentence(*wrong)};
  }
  test_support::ThreadExecutor executor(threads);
  std::vector<std::string> rows;
  for (const SweepRow& row : RunSweep(std::get<SweepPlan>(planned), executor)) rows.push_back(render::SweepTsv(row));
  return rows;
}

// The varied value is the first column. A failure text without a tab is kept whole, since find
// then gives npos, and so it shows up in the comparison.
std::vector<std::string> Values(const std::vector<std::string>& rows) {
  std::vector<std::string> values;
  for (const std::string& row : rows) values.push_back(row.substr(0, row.find('\t')));
  return values;
}

// The range takes the last entry of fixed-amount, or the third entry of fixed-ratio, where small
// and negative values are tried.
std::vector<std::string> Varied(std::string_view range, std::string_view model = "fixed-amount") {
  if (model == "fixed-ratio") return Values(Rows({"sweep", "fixed-ratio", "40", "2", range, "300", "50"}));
  return Values(Rows({"sweep", "fixed-amount", "60", "10", "10", range}));
}

using V = std::vector<std::string>;

TEST(SweepRange, LinearLogarithmicOnePointAndReversed) {
  EXPECT_EQ(Varied("100:300:100"), (V{"100", "200", "300"}));
  // TO is reached when a step lands on it, and not passed.
  EXPECT_EQ(Varied("100:350:100"), (V{"100", "200", "300"}));
  EXPECT_EQ(Varied("300:100:100"), (V{"300", "200", "100"}));  // a reversed range goes down
  // Equal ends give one row whatever the step, and likewise whatever the number of points in a
  // logarithmic range, as log9 shows below.
  EXPECT_EQ(Varied("200:200:5"), (V{"200"}));
  // Three points make two equal ratios: (1000 / 10)^(1/2) = 10.
  EXPECT_EQ(Varied("10:1000:log3"), (V{"10", "100", "1000"}));
  EXPECT_EQ(Varied("7:7:log9"), (V{"7"}));
}

// Values are FROM ± i·STEP in the decimals typed: binary steps gave
// 0.70000000000000000004, which the page refused, missed TO at
// 0.29999999999999999998, and put decades at 100.00000000000000002.
TEST(SweepRange, ValuesAreExactInTheDecimalsTyped) {
  EXPECT_EQ(Varied("0.1:0.9:0.2", "fixed-ratio"), (V{"0.1", "0.3", "0.5", "0.7", "0.9"}));
  EXPECT_EQ(Varied("0.7:0.1:0.2", "fixed-ratio"), (V{"0.7", "0.5", "0.3", "0.1"}));
  EXPECT_EQ(Varied("1:1000000:log7"), (V{"1", "10", "100", "1000", "10000", "100000", "1000000"}));
  EXPECT_EQ(Varied("0.001:1000:log7"), (V{"0.001", "0.01", "0.1", "1", "10", "100", "1000"}));
  // From the smallest normal magnitudes of the extended real, whose ratio
  // to 100 lies beyond its range: each interior value to its 15 digits
  // (as a 50-digit computation has them), not 0.
  const V deep = Varied("1e-4931:100:log50");
  ASSERT_EQ(deep.size(), 50u);
  EXPECT_EQ(deep[0], "1e-4931");
  // The 4933 decades from 1e-4931 to 100 are cut into 49 steps of about 100.673 decades, so the
  // second value is 10^(-4931 + 100.673), about 4.71e-4831.
  EXPECT_EQ(deep[1], "4.71486636345739e-4831");
  EXPECT_EQ(deep[2], "2.22299648252619e-4730");
  EXPECT_EQ(deep[48], "2.12095088792019e-99");
  EXPECT_EQ(deep[49], "100");
  // The middle value must be a plain "0", with neither a minus sign nor a tiny remainder of the
  // steps.
  EXPECT_EQ(Varied("-0.3:0.3:0.15", "fixed-ratio"), (V{"-0.3", "-0.15", "0", "0.15", "0.3"}));
  EXPECT_EQ(Varied("1e-30:3e-30:1e-30"), (V{"1e-30", "2e-30", "3e-30"}));
  // The step is finer than the spacing of doubles near 100, about 1.4e-14, so the values come out
  // right only when formed in decimal.
  EXPECT_EQ(Varied("100:100.00000000000002:0.00000000000001"),
            (V{"100", "100.00000000000001", "100.00000000000002"}));
  const std::vector<std::string> rows = Rows({"sweep", "fixed-ratio", "40", "2", "5", "300", "50:50.2:0.1"});
  ASSERT_EQ(rows.size(), 3u);
  // The search starts at 5 to pass the tab after "50.1", which is at index 4, and cuts at the
  // second one: the value and the kind remain.
  EXPECT_EQ(rows[1].substr(0, rows[1].find('\t', 5)), "50.1\tbounds");
}

TEST(SweepRange, WrongRangesAreUsageAndWrongNumbersAreErrors) {
  // The range stands in the last entry, and the only row of a failed sweep is its message.
  const auto first = [](std::string_view range) { return Rows({"sweep", "fixed-amount", "60", "10", "10", range}).front(); };
  EXPECT_EQ(first("100:300:0"), "usage: the step of a range must be above 0");
  EXPECT_EQ(first("100:300:-50"), "usage: the step of a range must be above 0");
  EXPECT_EQ(first("0:100:log5"), "usage: a logarithmic range needs ends above 0");
  EXPECT_EQ(first("-10:100:log5"), "usage: a logarithmic range needs ends above 0");
  EXPECT_EQ(first("1:100:logx"), "usage: a logarithmic range takes a whole number of points, such as log20");
  EXPECT_EQ(first("1:100"), "usage: a range is FROM:TO:STEP or FROM:TO:logN");
  // Steps of 1 from 0 to 1e7 would make 10000001 rows.
  EXPECT_EQ(first("0:1e7:1"), "usage: a sweep gives at most 1000000 rows");
  // From 1e300 down to 1e-4900 is about 5200 decimal places.
  EXPECT_EQ(first("0:1e300:1e-4900"), "usage: a range's numbers may span at most 5000 decimal places");
  // FROM, TO and STEP are entries: the page's conversion error.
  EXPECT_EQ(first("a:100:1"), "error: 'a' is not a valid floating point value.");
  EXPECT_EQ(first("1:b:1"), "error: 'b' is not a valid floating point value.");
  EXPECT_EQ(first("1:100:c"), "error: 'c' is not a valid floating point value.");
  EXPECT_EQ(Rows({"sweep", "fixed-amount", "1:2:1", "10", "10", "100:300:100"}).front(),
            "usage: a sweep varies exactly one entry, written FROM:TO:STEP or FROM:TO:logN");
  // Three entries and no range among them: the wrong count is what gets reported.
  EXPECT_EQ(Rows({"sweep", "fixed-amount", "60", "10", "10"}).front(),
            "usage: sweep fixed-amount takes 4 entries, got 3");
}

// Each row is the page's own answer; refusals and errors stand in their
// rows and the sweep goes on.
TEST(Sweep, RowsAreThePagesAnswers) {
  // The two ends are refused while the row between them is answered. A refusal leaves both bound
  // columns empty, so the sentence stays in the fifth column.
  EXPECT_EQ(Rows({"sweep", "fixed-amount", "0:100:50", "10", "10", "200"}),
            (std::vector<std::string>{"0\trefusal\t\t\t勝率の値が不正です",
                                      "50\tbounds\t100\t100\t100.000％＜破産確率≦100.000％",
                                      "100\trefusal\t\t\t勝率の値が不正です"}));
  // The second value is 1e-18 + 4.999999999999999999 = 5 and a third would pass 9, so there are
  // two rows, the first an error that must not stop the second.
  const std::vector<std::string> tiny =
      Rows({"sweep", "fixed-ratio", "40", "2", "1e-18:9:4.999999999999999999", "300", "50"});
  ASSERT_EQ(tiny.size(), 2u);
  EXPECT_EQ(tiny[0], "1e-18\terror\t\t\tInvalid floating point operation.");
  EXPECT_EQ(tiny[1].substr(tiny[1].find("\tbounds")),
            "\tbounds\t0.43291510014326659182\t0.5037129346182406783\t0.433％＜破産確率≦0.504％");
}

TEST(Sweep, TheSameRowsOnOneThreadAndOnEight) {
  // From 0.1 to 60 by 0.1 is 600 rows, enough to be shared among eight threads; the comparison
  // covers their order as well as their text.
  const std::vector<std::string_view> words = {"sweep", "fixed-ratio", "40", "2", "0.1:60:0.1", "300", "50"};
  const std::vector<std::string> one = Rows(words, 1);
  EXPECT_EQ(one.size(), 600u);
  EXPECT_EQ(Rows(words, 8), one);
}

// The arguments are the sign, the digits, the power of ten of the last digit and the decimal mark.
// "0012300" at -2 is 12300 / 100, and zeros at both ends are dropped.
TEST(DecimalText, PlainInTheMiddleWithAnExponentAtTheEnds) {
  EXPECT_EQ(DecimalText(false, "0012300", -2, '.'), "123");
  EXPECT_EQ(DecimalText(true, "5", -3, ','), "-0,005");
  EXPECT_EQ(DecimalText(false, "15", 30, '.'), "1.5e31");
  // 1.5e20 is still written out in full, while 1.5e31 above takes an exponent.
  EXPECT_EQ(DecimalText(false, "15", 19, '.'), "150000000000000000000");
  // The small end turns between these two: 15 at -7 is 1.5e-6 and stays plain, 15 at -8 is 1.5e-7
  // and takes an exponent.
  EXPECT_EQ(DecimalText(false, "15", -7, '.'), "0.0000015");
  EXPECT_EQ(DecimalText(false, "15", -8, '.'), "1.5e-7");
  // Digits that are all zero give "0" whatever the power.
  EXPECT_EQ(DecimalText(false, "000", 7, '.'), "0");
}

}  // namespace
}  // namespace tovek::questions
