// SPDX-License-Identifier: MIT
// Commands found wrong once, at the edges of the trade files, the
// mathematics and the streams, each with the answer it must give: a row
// is the command as a user types it, the small files it reads, its exit
// status and what its output must hold. The exact values were computed
// apart: in fractions for the walks on whole units, in closed form for a
// history's θ and for ruin ever of an even walk.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "subprocess.h"
#include "support/strict_json.h"

namespace {

const std::string kCalc = TOVEK_CALC_PATH;

// The small files the commands read, by the name the command gives them.
const std::map<std::string, std::string>& Fixtures() {
  static const std::map<std::string, std::string> files = {
      // A unit written in one cell, and bare figures below it that take it.
      {"unit_and_bare.csv", "\"-9,000円\"\n5000\n12000\n"},
      {"two_units.csv", "\"-9,000円\"\n\"1,000千円\"\n"},
      // No header: the first row's third field, 3, is a trade, not the
      // name of a column 3.
      {"three_figures.csv", "1,2,3\n4,5,-6\n7,8,9\n"},
      {"same_name.csv", "損益,損益\n1,2\n"},
      {"quoted_newline.csv", "メモ,損益\n\"利確、\n早め\",100\n\"損切り\",-50\n"},
      {"bad_quote.csv", "メモ,損益\nx,\"12\"3\n"},
      {"binary.bin", std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x00\n\x03\x00>\x00", 16)},
      // A mean of exactly 0 as typed, which binary rounding tips above 0.
      {"zero_mean.txt", "0.3\n-0.1\n-0.1\n-0.1\n"},
      {"nineteen_wins.txt", "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n-5\n"},
      {"yen.txt", "1000\n-1000\n-1000\n2000\n"},
      // Multiples of the stake: 2 won or the stake lost; Kelly is 10 ％.
      {"multiples.txt", "2\n-1\n-1\n2\n-1\n"},
  };
  return files;
}

// Each test writes its own copies: tests run side by side.
std::string FixturePath(const std::string& test, const std::string& name) {
  return ::testing::TempDir() + "edge_examples_" + test + "_" + name;
}

// The command's words after "tovek-calc", each fixture it names written
// out and made its path.
std::vector<std::string> Arguments(const std::string& test, const std::string& command) {
  std::istringstream in(command);
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    if (const auto fixture = Fixtures().find(word); fixture != Fixtures().end()) {
      word = FixturePath(test, word);
      std::ofstream(word, std::ios::binary) << fixture->second;
    }
    words.push_back(word);
  }
  words.erase(words.begin());
  return words;
}

bool WantsJson(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--json") return true;
  }
  return false;
}

ProcessResult RunTyped(const std::string& test, const std::string& command) {
  const std::vector<std::string> args = Arguments(test, command);
  ProcessResult r = RunProcess(kCalc, args, "", {"LC_ALL=C.UTF-8"});
  if (WantsJson(args)) {
    EXPECT_EQ(tovek::test::StrictJsonLines(r.out), "") << r.out;
  }
  return r;
}

struct EdgeExample {
  const char* name;
  const char* command;  // as typed
  int exit_code;
  // What stdout holds for an answer or a JSON line, stderr otherwise.
  const char* holds;
};

void PrintTo(const EdgeExample& e, std::ostream* os) { *os << e.command; }

class EdgeExamples : public ::testing::TestWithParam<EdgeExample> {};

TEST_P(EdgeExamples, GiveTheirAnswer) {
  const EdgeExample& e = GetParam();
  const ProcessResult r = RunTyped(e.name, e.command);
  EXPECT_EQ(r.exit_code, e.exit_code) << r.out << r.err;
  const std::string& shown = e.exit_code == 0 || std::string(e.command).find(" --json") != std::string::npos ? r.out : r.err;
  EXPECT_NE(shown.find(e.holds), std::string::npos) << "out: " << r.out << "\nerr: " << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EdgeExamples,
    ::testing::Values(
        // Trade files as traders have them.
        EdgeExample{"BareFiguresTakeTheWrittenUnit", "tovek-calc history unit_and_bare.csv 30", 0,
                    "取引3件、平均0.266666万円、最大の損失0.9万円、資金30万円：0.000％＜破産確率≦0.000％\n"},
        EdgeExample{"TwoWrittenUnitsInAColumn", "tovek-calc history two_units.csv 30", 2,
                    "two_units.csv: line 2, the figure: '1,000千円' is in 千円, but line 1 is in 円\n"},
        EdgeExample{"FirstRowOfFiguresIsATrade", "tovek-calc history three_figures.csv 30 --column 3", 0,
                    "取引3件、平均2万円、最大の損失6万円、資金30万円："},
        EdgeExample{"TwoColumnsOfOneName", "tovek-calc history same_name.csv 30 --column 損益", 2,
                    "same_name.csv: line 1: columns 1 and 2 are both named '損益'\n"},
        // θ = ln(φ)/50 solves ½e^(−100θ) + ½e^(50θ) = 1: e^(−30θ) = 74.922 ％.
        EdgeExample{"QuotedFieldHoldsANewline", "tovek-calc history quoted_newline.csv 30 --column 損益", 0,
                    "取引2件、平均25万円、最大の損失50万円、資金30万円：46.304％＜破産確率≦74.922％\n"},
        EdgeExample{"MalformedQuoteSaysWhat", "tovek-calc history bad_quote.csv 10 --column 損益", 2,
                    "bad_quote.csv: line 2, field 2: text follows its closing quote\n"},
        EdgeExample{"BinaryBytesAreNoHistory", "tovek-calc history binary.bin 10", 2,
                    "binary.bin: line 1: the byte \\x7F is no text: the file is not a list or a table of trades\n"},
        // The edges of the mathematics.
        EdgeExample{"ZeroMeanIsCertainRuinInJson", "tovek-calc history zero_mean.txt 1 --json", 0,
                    "\"mean\":0,\"largest_loss\":0.1,\"lower\":100,\"upper\":100,"},
        // In fractions: 34.0855736803207 ％, ruin first 0.000188 ％, 27.2713 bets.
        EdgeExample{"GoalWithinAHorizonAbsorbedByIt", "tovek-calc goal 300 30 fixed-amount 60 10 10 200", 0,
                    "30回以内に目標300万円に先に届く：34.086％＜確率≦34.086％、先に破産する：0.000％＜確率≦0.000％、"
                    "決着か期限までの回数の期待値：27.3回\n"},
        // At even odds from 5 units to 7 or 0: 5/7 first to the goal, and
        // E[T] = 5·2 = 10 bets, known to 10^-12, shown to the digit it has.
        EdgeExample{"ExpectedBetsShowTheDigitsTheyHave", "tovek-calc goal 70 ever fixed-amount 50 10 10 50", 0,
                    "目標70万円に先に届く：71.429％＜確率≦71.429％、先に破産する：28.571％＜確率≦28.571％、"
                    "決着までの回数の期待値：10.0回\n"},
        // The second value of the sweep is 10^(−4931 + 4933/49).
        EdgeExample{"SweepFromTheSmallestRate", "tovek-calc sweep fixed-ratio 40 2 1e-4931:100:log50 300 50", 0,
                    "\n4.71486636345739e-4831\terror\t"},
        EdgeExample{"AtTheThresholdWithin", "tovek-calc within 10 fixed-ratio 40 2 5 300 300", 0,
                    "10回以内：100.000％＜破産確率≦100.000％\n"},
        EdgeExample{"AtTheThresholdSimulated", "tovek-calc within 10 fixed-ratio 40 2 5 300 300 --monte-carlo", 0,
                    "10回以内の破産確率：100.000％（95％区間 100.000％～100.000％、"},
        EdgeExample{"AtTheThresholdGoal", "tovek-calc goal 400 ever fixed-ratio 40 2 5 300 300", 0,
                    "先に破産する：100.000％＜確率≦100.000％"},
        EdgeExample{"AtTheThresholdCurve", "tovek-calc curve 3 fixed-ratio 40 2 5 300 300", 0,
                    "\n3\t100\t100\t100.000％＜破産確率≦100.000％\n"},
        EdgeExample{"AtTheThresholdKellyHistory", "tovek-calc kelly history multiples.txt 300 300", 0,
                    "成長率最大の賭け率（ケリー基準）：10.000％（100.000％＜破産確率≦100.000％）、"
                    "その半分の5.000％：（100.000％＜破産確率≦100.000％）\n"},
        EdgeExample{"AtTheThresholdBetRateHistory", "tovek-calc bet-rate history multiples.txt 300 300 1", 1,
                    "どの賭け率でも破産確率が目標を超えます\n"},
        // Ruin ever of the walk +1, −1, −1, +2 from 3: 39.2304845413 ％.
        EdgeExample{"HistoryWithinAnEnormousHorizon",
                    "tovek-calc within 1000000000000 history yen.txt 0.3 --unit 円", 0,
                    "取引4件、資金0.3万円から1000000000000回以内：39.230％＜破産確率≦39.230％（1000円刻みで厳密計算）\n"},
        EdgeExample{"DrawdownAsTyped", "tovek-calc drawdown 99.9999 100 fixed-amount 55 1.2 1 200", 0,
                    "100回以内にピークから99.9999万円以上下落する："},
        // Strict JSON.
        EdgeExample{"NoInfinityInJson", "tovek-calc doubt history nineteen_wins.txt 10 1 --json", 0,
                    "\"interval_theta_upper\":null,\"interval_theta_upper_reason\":\"infinite\","},
        // Ruin ever from 2 units at 60 ％ is (2/3)^2 = 44.444 ％.
        EdgeExample{"CountsAreWholeInJson", "tovek-calc within 10000000 fixed-amount 60 10 10 20 --json", 0,
                    "\"text\":\"44.444％＜破産確率≦44.444％\",\"bets\":10000000,"},
        // Faster where the walk is whole: (49.5/50.5)^20 = 67.0311107958 ％.
        EdgeExample{"WithinNearBreakEven", "tovek-calc within 1000000 fixed-amount 50.5 10 10 200", 0,
                    "1000000回以内：67.031％＜破産確率≦67.031％\n"}),
    [](const ::testing::TestParamInfo<EdgeExample>& row) { return std::string(row.param.name); });

// The rows of a curve, in its TSV: bets and the lower bound of each.
std::vector<std::pair<long, long double>> CurveRows(const std::string& tsv) {
  std::vector<std::pair<long, long double>> rows;
  std::istringstream in(tsv);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line) && !line.starts_with("#")) {
    std::istringstream fields(line);
    long bets = 0;
    long double lower = 0;
    fields >> bets >> lower;
    rows.emplace_back(bets, lower);
  }
  return rows;
}

// A bound of ruin within t bounds ruin within every later t: the curve's
// lower bound never falls from one row to the next (it did by 5·10^-17 ％
// between rows 2 and 3), and --points N gives N rows.
TEST(EdgeExamplesOfACurve, RowsNeverFallAndAreAsMany) {
  const ProcessResult all = RunTyped("Curve", "tovek-calc curve 300 fixed-amount 80 3 10 20");
  ASSERT_EQ(all.exit_code, 0) << all.err;
  const auto rows = CurveRows(all.out);
  ASSERT_EQ(rows.size(), 300u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_GE(rows[i].second, rows[i - 1].second) << "rows " << rows[i - 1].first << " and " << rows[i].first;
  }
  const ProcessResult thirty = RunTyped("Curve", "tovek-calc curve 300 fixed-amount 80 3 10 20 --points 30");
  ASSERT_EQ(thirty.exit_code, 0) << thirty.err;
  EXPECT_EQ(CurveRows(thirty.out).size(), 30u);
}

}  // namespace
