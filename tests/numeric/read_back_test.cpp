// SPDX-License-Identifier: MIT
#include "numeric/read_back.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ruin/entry_grammar.h"
#include "ruin/errors.h"
#include "ruin/separator_scope.h"

namespace tovek::numeric {
namespace {

// Checks that a decimal rounded for display, read back as an entry, gives the number the reader
// would type, and that a search over such decimals stops where it should. The search starts from
// RoundUp or RoundDown and hands its test the value read back and the next decimal, which the test
// may replace. It returns the first decimal that holds, or throws EMathError. Text writes a point
// whatever separator is in force.
std::string Text(const ShownDecimal& shown) { return ShownText(shown, '.'); }

TEST(ReadBack, ReadsTheShownTextAsTheEntryGrammarDoes) {
  const std::pair<ShownDecimal, const char*> cases[] = {
      {{"333334", -1}, "0.333334"},         {{"126766", 30}, "1.26766e30"},
      {{"113579", 2}, "113.579"},           {{"123457", -4}, "0.000123457"},
      {{"118973", -4932}, "1.18973e-4932"},  // subnormal
  };
  for (const auto& [shown, text] : cases) {
    EXPECT_EQ(Text(shown), text);
    // Exact equality: both sides must reach the same Extended, with no tolerance.
    EXPECT_EQ(ReadBack(shown), ParseEntryNumber(text)) << text;
  }
  {
    const SeparatorScope comma(',');
    EXPECT_EQ(ReadBack(RoundUp(2.5L)), 2.5L);  // "2,5" in a region of commas
  }
  // Rounded up past the largest extended real: the answer overflows.
  EXPECT_THROW(ReadBack(ShownDecimal{"118974", 4932}), EOverflow);
}

TEST(ReadBack, SearchStopsAtTheFirstShownDecimalThatHolds) {
  struct Case {
    StepAway away;
    Extended exact, bound;  // holds at and above the bound going up, at and below it going down
    const char* found;
    std::vector<const char*> tried;
  };
  // The step is one unit of the sixth digit, so it changes at a power of ten: below 100 it is
  // 0.0001, giving 99.9999, and above 1000 it is 0.01, giving 1000.01.
  const std::vector<Case> cases = {
      {StepAway::Up, 1.0L / 3, 0.3333355L, "0.333336", {"0.333334", "0.333335", "0.333336"}},
      {StepAway::Up, 1.0L / 3, 0.3L, "0.333334", {"0.333334"}},  // the rounded answer already holds
      {StepAway::Down, 2.0L / 3, 0.666665L, "0.666665", {"0.666666", "0.666665"}},
      {StepAway::Down, 100.0005L, 99.99995L, "99.9999", {"100", "99.9999"}},  // a place down
      {StepAway::Up, 999.9995L, 1000.0005L, "1000.01", {"1000", "1000.01"}},  // a place up
  };
  for (const Case& c : cases) {
    const bool up = c.away == StepAway::Up;
    std::vector<Extended> tried, expected;
    // Parsed like the values read back, so the two lists can be compared exactly.
    for (const char* text : c.tried) expected.push_back(ParseEntryNumber(text));
    const ShownDecimal found =
        SearchReadBack(up ? RoundUp(c.exact) : RoundDown(c.exact), c.away, "capital",
                       [&](Extended typed, const ShownDecimal&) {
                         // Recorded before it is judged, so refused values are listed too and a
                         // skipped or repeated step shows.
                         tried.push_back(typed);
                         return up ? typed >= c.bound : typed <= c.bound;
                       });
    EXPECT_EQ(Text(found), c.found);
    EXPECT_EQ(tried, expected) << c.found;
  }
}

TEST(ReadBack, SearchGoesOnFromWhereTheTestSends) {
  // A value that reads back as one the page refuses jumps, not steps.
  std::vector<Extended> tried;
  const ShownDecimal found =
      SearchReadBack(RoundUp(1), StepAway::Up, "capital", [&](Extended typed, ShownDecimal& next) {
        tried.push_back(typed);
        // Replacing next overrides the step: after 1 comes 5, where a plain step would try
        // 1.00001.
        if (typed < 5) next = RoundUp(5);
        return typed >= 5;
      });
  EXPECT_EQ(Text(found), "5");
  EXPECT_EQ(tried, (std::vector<Extended>{1, 5}));
}

TEST(ReadBack, SearchGivesUpAfterItsStepsNamingTheAnswer) {
  for (const auto& [away, what] : {std::pair{StepAway::Up, "capital"}, std::pair{StepAway::Down, "bet rate"}}) {
    int tries = 0;
    try {
      SearchReadBack(RoundUp(50), away, what, [&](Extended, const ShownDecimal&) {
        ++tries;
        return false;
      });
      // Does not end the test, so the count of tries is still checked.
      ADD_FAILURE() << "a search that never holds returned";
    } catch (const EMathError& e) {
      // The 64 is spelled out here, while the tries are held to kMostReadBackSteps: a new limit
      // must agree with both.
      EXPECT_EQ(e.Message(), "no " + std::string(what) +
                                 " shown to 6 significant digits, within 64 steps of its last digit, keeps the upper "
                                 "bound of the ruin probability at or under the target");
    }
    EXPECT_EQ(tries, kMostReadBackSteps);
  }
}

}  // namespace
}  // namespace tovek::numeric
