// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "support/strict_json.h"

namespace tovek::cli {
namespace {

std::string Batch(const std::string& input, bool json = false, unsigned threads = 4) {
  std::istringstream in(input);
  std::ostringstream out;
  ThreadPool pool(threads);
  EXPECT_FALSE(RunBatch(in, out, json, pool).read_failed);
  if (json) {
    EXPECT_EQ(test::StrictJsonLines(out.str()), "") << out.str();
  }
  return out.str();
}

TEST(Batch, OneAnswerPerLineInOrder) {
  const std::string input =
      "fixed-amount\t60\t10\t10\t200\n"
      "fixed-ratio\t40\t2\t5\t300\t50\n"
      "fixed-amount\t0\t10\t10\t200\n"
      "fixed-ratio\t40\t2\t1e-18\t300\t50\n"
      "fixed-amount\tabc\t10\t10\t200\n";
  EXPECT_EQ(Batch(input),
            "bounds\t0.020％＜破産確率≦0.030％\n"
            "bounds\t0.433％＜破産確率≦0.504％\n"
            "refusal\t勝率の値が不正です\n"
            "error\tInvalid floating point operation.\n"
            "error\t'abc' is not a valid floating point value.\n");
}

TEST(Batch, BadLinesGetUsageAndTheBatchGoesOn) {
  const std::string input =
      "fixed-amount\t60\t10\t10\n"       // one entry short
      "fixed-ratio\t40\t2\t5\t300\t50\t1\n"  // one too many
      "no-such-model\t1\n"
      "fixed-amount 60 10 10 200\n"       // blanks are not separators
      "\xEF\xBB\xBF" "fixed-amount\t60\t10\t10\t200\n"  // a mark past the start is text
      "fixed-amount\t60\t10\t10\t200\n";
  EXPECT_EQ(Batch(input),
            "usage\tfixed-amount takes 4 entries, the line has 3\n"
            "usage\tfixed-ratio takes 5 entries, the line has 6\n"
            "usage\tunknown model 'no-such-model'; expected fixed-amount, fixed-ratio, capital, bet-rate, kelly, doubt, within, curve, goal, drawdown, history, fan or stake\n"
            "usage\tthe fields are separated by spaces ('fixed-amount 60 10 10 200'); tovek expects tabs\n"
            "usage\tunknown model '\xEF\xBB\xBF" "fixed-amount'; expected fixed-amount, fixed-ratio, capital, bet-rate, kelly, doubt, within, curve, goal, drawdown, history, fan or stake\n"
            "bounds\t0.020％＜破産確率≦0.030％\n");
}

// Blank lines and comments come back as they stand, so that answers stay
// line for line with a file that has them.
TEST(Batch, BlankLinesAndCommentsPassThrough) {
  EXPECT_EQ(Batch("# default entries\n"
                  "fixed-amount\t60\t10\t10\t200\n"
                  "\n"
                  "  \t\n"
                  "  # indented\r\n"
                  "fixed-ratio\t40\t2\t5\t300\t50\n"),
            "# default entries\n"
            "bounds\t0.020％＜破産確率≦0.030％\n"
            "\n"
            "  \t\n"
            "  # indented\n"
            "bounds\t0.433％＜破産確率≦0.504％\n");
}

// Files saved on Windows, Japanese ones above all, start with one.
TEST(Batch, LeadingByteOrderMarkIsDropped) {
  EXPECT_EQ(Batch("\xEF\xBB\xBF" "fixed-amount\t60\t10\t10\t200\r\n"),
            "bounds\t0.020％＜破産確率≦0.030％\n");
  EXPECT_EQ(Batch("\xEF\xBB\xBF" "# saved by Notepad\n"), "# saved by Notepad\n");
}

TEST(Batch, EntryTextsAreHandedOverAsTheyStand) {
  // Empty fields and blanks are entries like any other; a CR before the LF
  // belongs to the line break, and the last line needs none.
  EXPECT_EQ(Batch("fixed-amount\t\t10\t10\t200\n"
                  "fixed-amount\t 60 \t10\t10\t200\r\n"
                  "fixed-amount\t60\t10\t10\t\xff\xfe"),
            "error\t'' is not a valid floating point value.\n"
            "bounds\t0.020％＜破産確率≦0.030％\n"
            "error\t'\xff\xfe' is not a valid floating point value.\n");
}

TEST(Batch, LongLines) {
  const std::string digits(100000, '1');
  EXPECT_EQ(Batch("fixed-amount\t" + digits + "x\t10\t10\t200\n"),
            "error\t'" + digits + "x' is not a valid floating point value.\n");
}

TEST(Batch, EmptyInputGivesNothing) { EXPECT_EQ(Batch(""), ""); }

// A line may ask any question, with "--name=value" fields for its options.
TEST(Batch, PlanningQuestionsAndTheirOptions) {
  EXPECT_EQ(Batch("capital\tfixed-amount\t60\t10\t10\t1\n"
                  "kelly\t30\t2\t300\t50\n"
                  "within\t4\tfixed-amount\t55\t10\t10\t50\t--monte-carlo\t--paths=1000\n"
                  "within\t4\tfixed-amount\t55\t10\t10\t50\t--monte-carlo\t--paths=lots\n"
                  "within\t6\tfixed-amount\t55\t10\t10\t50\n"),
            "answer\t破産確率を1.000％以下にする資金：113.578万円以上（0.667％＜破産確率≦1.000％）\n"
            "refusal\t成長率が正になる賭け率はありません\n"
            "answer\t4回以内の破産確率：0.000％（95％区間 0.000％～0.383％、試行1000回、シード20261222）\n"
            "usage\t--paths takes a whole number from 1 to 1000000000, got 'lots'\n"
            "answer\t6回以内：1.845％＜破産確率≦1.845％\n");
}

// A field is an option only when it is --NAME=VALUE of the line's own
// request: "--5" is an entry, as the window reads it, and so is an option
// of another request.
TEST(Batch, FieldsThatLookLikeOptionsAreEntries) {
  EXPECT_EQ(Batch("fixed-amount\t60\t10\t10\t--5\n"
                  "fixed-amount\t60\t10\t10\t--paths=5\n"
                  "doubt\tfixed-amount\t100\t60\t10\t10\t200\t--win-rate\n"
                  "within\t4\tfixed-amount\t55\t10\t10\t50\t--jobs=2\n"
                  "sweep\tfixed-amount\t60\t10\t10\t100:300:100\n"),
            "error\t'--5' is not a valid floating point value.\n"
            "error\t'--paths=5' is not a valid floating point value.\n"
            "answer\t勝率の95.000％信頼区間：49.721％～69.671％、0.000％＜破産確率≦100.000％"
            "（区間の下端では期待値が正でないため、上限は100％）、下端でも期待値が正になる賭けの回数：106回以上\n"
            "usage\t--jobs is set for the whole batch, not for one line\n"
            "usage\tsweep answers with many rows and runs as a command of its own, not as a batch line\n");
}

// A history's --unit on a batch line is one of its choices, refused in the
// command line's words before the file is opened.
TEST(Batch, AUnitThatIsNoChoiceIsRefused) {
  EXPECT_EQ(Batch("history\t/no/such/trades.csv\t10\t--unit=ドル\n"
                  "within\t10\thistory\t/no/such/trades.csv\t10\t--unit=\n"
                  "history\t/no/such/trades.csv\t10\t--unit=円\n"),
            "usage\t--unit takes 円, 千円, 万円, 百万円 or 億円, got 'ドル'\n"
            "usage\t--unit needs a value\n"
            "error\tcannot read '/no/such/trades.csv': No such file or directory\n");
}

// A batch line's answer is one line: a chart it asks for is refused, not
// dropped, and "ever" is refused as on the command line.
TEST(Batch, ChartsAndEverWhereNoneIsTaken) {
  EXPECT_EQ(Batch("curve\t30\tfixed-amount\t60\t10\t10\t200\t--plot=c.svg\n"
                  "curve\tever\tfixed-amount\t60\t10\t10\t200\n"
                  "fixed-ratio\t40\t2\t5\t300\t50\n"),
            "usage\t--plot draws a chart from a command of its own, not from a batch line\n"
            "usage\tcurve takes a HORIZON of whole bets, not ever\n"
            "bounds\t0.433％＜破産確率≦0.504％\n");
}

// What spreadsheets write: commas where tabs belong are named, and empty
// trailing fields beyond the entries are dropped.
TEST(Batch, SpreadsheetLines) {
  EXPECT_EQ(Batch("fixed-amount,60,10,10,200\n"
                  "fixed-amount\t60\t10\t10\t200\t\t\n"
                  "fixed-amount\t60\t10\t10\t\n"),
            "usage\tthe fields are separated by commas ('fixed-amount,60,10,10,200'); tovek expects tabs\n"
            "bounds\t0.020％＜破産確率≦0.030％\n"
            "error\t'' is not a valid floating point value.\n");
}

// A line of any length is answered, holding at most its limit, and the
// batch reads on after it.
TEST(Batch, ALineBeyondTheLimitIsAnsweredAndSkipped) {
  const std::string huge = "fixed-amount\t" + std::string(kLongestBatchLine + 10, '1') + "\n";
  EXPECT_EQ(Batch(huge + "fixed-amount\t60\t10\t10\t200\n"),
            "usage\tthe line is longer than 1048576 bytes\n"
            "bounds\t0.020％＜破産確率≦0.030％\n");
}

// The crash that lost a whole batch: the answers before it must come out,
// and the line itself is answered.
TEST(Batch, EveryLineIsAnsweredWhateverItHolds) {
  EXPECT_EQ(Batch("fixed-amount\t60\t10\t10\t200\n"
                  "capital\tfixed-amount\t99.99999999\t1e-4931\t1e-4931\t99.99999999999999999\n"
                  "fixed-amount\t60\t10\t10\t200\n"),
            "bounds\t0.020％＜破産確率≦0.030％\n"
            "answer\t破産確率を100.000％以下にする資金：3.6452e-4951万円以上（0.000％＜破産確率≦100.000％）\n"
            "bounds\t0.020％＜破産確率≦0.030％\n");
}

// Lines are answered on every thread, in chunks, and written in input
// order: the output does not depend on the number of threads.
TEST(Batch, TheSameAnswersOnOneThreadAndOnEight) {
  std::string input;
  for (int i = 0; i < 10000; ++i) {
    input += "fixed-amount\t" + std::to_string(50 + i % 50) + "\t10\t10\t" + std::to_string(10 + i % 300) + "\n";
    if (i % 7 == 0) input += "fixed-ratio\t40\t2\t" + std::to_string(i % 120) + "\t300\t50\n";
    if (i % 11 == 0) input += "# a comment\n";
  }
  const auto run = [&input](unsigned jobs) { return Batch(input, false, jobs); };
  const std::string one = run(1);
  EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 10000 + 1429 + 910);
  EXPECT_EQ(run(8), one);
}

TEST(Batch, JsonLinesForEveryKind) {
  // Blank and comment lines too: the output is JSON Lines, line for line.
  EXPECT_EQ(Batch("fixed-amount\t60\t10\t10\t200\n"
                  "fixed-amount\t0\t10\t10\t200\n"
                  "# kept\n"
                  "\n"
                  "bogus\n",
                  true),
            "{\"kind\":\"bounds\",\"lower\":0.02004858359513749765,\"upper\":0.030072874944585489367,"
            "\"text\":\"0.020％＜破産確率≦0.030％\"}\n"
            "{\"kind\":\"refusal\",\"message\":\"勝率の値が不正です\"}\n"
            "{\"kind\":\"comment\",\"text\":\"# kept\"}\n"
            "{\"kind\":\"blank\"}\n"
            "{\"kind\":\"usage\",\"message\":\"unknown model 'bogus'; expected fixed-amount, fixed-ratio, "
            "capital, bet-rate, kelly, doubt, within, curve, goal, drawdown, history, fan or stake\"}\n");
}

}  // namespace
}  // namespace tovek::cli
