// SPDX-License-Identifier: MIT
#include "cli/sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovek::cli {
namespace {

// The TSV rows of a sweep, or its usage message.
std::vector<std::string> Rows(const std::vector<std::string_view>& fields, unsigned jobs = 1) {
  const auto parsed = ParseSweep(fields);
  // A usage message becomes the only row, with a prefix no TSV row here has, so tests compare it
  // like any other.
  if (const auto* wrong = std::get_if<CalculationResult>(&parsed)) return {"usage: " + wrong->text};
  std::vector<std::string> rows;
  for (const SweepRow& row : RunSweep(std::get<Sweep>(parsed), jobs)) rows.push_back(SweepTsv(row));
  return rows;
}

std::vector<std::string> Values(const std::vector<std::string>& rows) {
  std::vector<std::string> values;
  // The first TSV field is the varied entry's value.
  for (const std::string& row : rows) values.push_back(row.substr(0, row.find('\t')));
  return values;
}

TEST(SweepRange, LinearLogarithmicOnePointAndReversed) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Values(Rows({"sweep", "fixed-amount", "60", "10", "10", "100:300:100"})),
            (V{"100", "200", "300"}));
  // TO is reached when a step lands on it, and not passed.
  EXPECT_EQ(Values(Rows({"sweep", "fixed-amount", "60", "10", "10", "100:350:100"})),
            (V{"100", "200", "300"}));
  // The step stays positive; the order of the ends alone gives the direction.
  EXPECT_EQ(Values(Rows({"sweep", "fixed-amount", "60", "10", "10", "300:100:100"})),
            (V{"300", "200", "100"}));  // a reversed range goes down
  // Equal ends give one row, whatever the step.
  EXPECT_EQ(Values(Rows({"sweep", "fixed-amount", "60", "10", "10", "200:200:5"})), (V{"200"}));
  // The N of logN counts points, both ends included, at equal ratios: three points from 10 to 1000
  // are a factor of 10 apart.
  EXPECT_EQ(Values(Rows({"sweep", "fixed-amount", "60", "10", "10", "10:1000:log3"})),
            (V{"10", "100", "1000"}));
  // Nine points are asked for, but equal ends leave one.
  EXPECT_EQ(Values(Rows({"sweep", "fixed-amount", "60", "10", "10", "7:7:log9"})), (V{"7"}));
}

TEST(SweepRange, WrongRangesAreUsage) {
  const auto usage = [](std::string_view range) {
    return Rows({"sweep", "fixed-amount", "60", "10", "10", range}).front();
  };
  EXPECT_EQ(usage("100:300:0"), "usage: the step of a range must be above 0");
  EXPECT_EQ(usage("100:300:-50"), "usage: the step of a range must be above 0");
  EXPECT_EQ(usage("0:100:log5"), "usage: a logarithmic range needs ends above 0");
  EXPECT_EQ(usage("-10:100:log5"), "usage: a logarithmic range needs ends above 0");
  EXPECT_EQ(usage("1:100:logx"), "usage: a logarithmic range takes a whole number of points, such as log20");
  EXPECT_EQ(usage("1:100"), "usage: a range is FROM:TO:STEP or FROM:TO:logN");
  // Both ends count, so this range would hold 10,000,001 rows.
  EXPECT_EQ(usage("0:1e7:1"), "usage: a sweep gives at most 1000000 rows");
  EXPECT_EQ(usage("a:100:1"), "usage: 'a' is not a valid floating point value");
  // The win rate and the capital are both ranges here.
  EXPECT_EQ(Rows({"sweep", "fixed-amount", "1:2:1", "10", "10", "100:300:100"}).front(),
            "usage: a sweep varies exactly one entry, written FROM:TO:STEP or FROM:TO:logN");
  // The entries are counted after the model's name, and the wrong count is reported although no
  // entry is a range either.
  EXPECT_EQ(Rows({"sweep", "fixed-amount", "60", "10", "10"}).front(),
            "usage: sweep fixed-amount takes 4 entries, got 3");
}

// Each row is the page's own answer; refusals and errors stand in their
// rows and the sweep goes on.
TEST(Sweep, RowsAreThePagesAnswers) {
  // Win rates of 0 and 100 are refused by the page, yet the row between them is still answered. At
  // 50 with equal win and loss ruin is certain, so both bounds are 100.
  EXPECT_EQ(Rows({"sweep", "fixed-amount", "0:100:50", "10", "10", "200"}),
            (std::vector<std::string>{
                "0\trefusal\t\t\t勝率の値が不正です",
                "50\tbounds\t100\t100\t100.000％＜破産確率≦100.000％",
                "100\trefusal\t\t\t勝率の値が不正です"}));
  // The tiny first bet rate fails in the arithmetic, and the next, one step of 5 later, must still
  // be answered.
  const std::vector<std::string> tiny = Rows({"sweep", "fixed-ratio", "40", "2", "1e-18:5:5", "300", "50"});
  ASSERT_EQ(tiny.size(), 2u);
  EXPECT_EQ(tiny[0], "1e-18\terror\t\t\tInvalid floating point operation.");
  // Compared from the kind onwards, leaving out the value's own digits. The bounds keep their full
  // precision while the sentence rounds them: 0.43291… is shown as 0.433.
  EXPECT_EQ(tiny[1].substr(tiny[1].find("\tbounds")),
            "\tbounds\t0.43291510014326659182\t0.5037129346182406783\t0.433％＜破産確率≦0.504％");
}

TEST(Sweep, TheSameRowsOnOneThreadAndOnEight) {
  const std::vector<std::string_view> fields = {"sweep", "fixed-ratio", "40", "2", "0.1:60:0.1", "300", "50"};
  const std::vector<std::string> one = Rows(fields, 1);
  // From 0.1 to 60 in steps of 0.1 is 600 values. As 0.1 has no exact binary form, the count also
  // shows that rounding neither loses the last row nor adds one.
  EXPECT_EQ(one.size(), 600u);
  // Whole vectors are compared, so the order of the rows must not depend on which thread finishes
  // first.
  EXPECT_EQ(Rows(fields, 8), one);
}

}  // namespace
}  // namespace tovek::cli
