// SPDX-License-Identifier: MIT
// tovek-calc as a user runs it: arguments, streams and exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>

#include "subprocess.h"
#include "support/locale_installed.h"
#include "support/strict_json.h"

namespace {

const std::string kCalc = TOVEK_CALC_PATH;

// Every JSON answer a test sees is parsed strictly: no inf, no nan.
bool WantsJson(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--json") return true;
  }
  return false;
}

ProcessResult Calc(const std::vector<std::string>& args, const std::string& input = "",
                   const std::vector<std::string>& env = {"LC_ALL=C.UTF-8"}) {
  ProcessResult r = RunProcess(kCalc, args, input, env);
  if (WantsJson(args)) {
    EXPECT_EQ(tovek::test::StrictJsonLines(r.out), "") << r.out;
  }
  return r;
}

// One run of tovek-calc and all that it must print.
struct CalcRow {
  std::vector<std::string> args;
  std::string input;
  int exit_code;
  std::string out, err;
};

void ExpectRuns(std::span<const CalcRow> rows) {
  for (const CalcRow& row : rows) {
    std::string words;
    for (const std::string& arg : row.args) words += arg + " ";
    SCOPED_TRACE(words + "< " + row.input);
    const ProcessResult r = Calc(row.args, row.input);
    EXPECT_EQ(r.exit_code, row.exit_code);
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.err, row.err);
  }
}

TEST(TovekCalc, BoundsOnStdoutExitZero) {
  const ProcessResult amount = Calc({"fixed-amount", "60", "10", "10", "200"});
  EXPECT_EQ(amount.exit_code, 0);
  EXPECT_EQ(amount.out, "0.020％＜破産確率≦0.030％\n");
  EXPECT_EQ(amount.err, "");
  const ProcessResult ratio = Calc({"fixed-ratio", "40", "2", "5", "300", "50"});
  EXPECT_EQ(ratio.exit_code, 0);
  EXPECT_EQ(ratio.out, "0.433％＜破産確率≦0.504％\n");
}

TEST(TovekCalc, RefusalOnStderrExitOne) {
  const ProcessResult r = Calc({"fixed-ratio", "40", "2", "5", "300", "301"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "破産条件が不正です\n");
}

TEST(TovekCalc, ErrorsOnStderrWithTheFullStopExitTwo) {
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  const Row rows[] = {
      {{"fixed-amount", "abc", "10", "10", "200"}, "'abc' is not a valid floating point value.\n"},
      {{"fixed-amount", "", "10", "10", "200"}, "'' is not a valid floating point value.\n"},
      {{"fixed-amount", "%s%n", "10", "10", "200"}, "'%s%n' is not a valid floating point value.\n"},
      {{"fixed-amount", "60", "1e4000", "1e-1000", "1"}, "Floating point overflow.\n"},
      // n = C/L is finite, but ln x · (n + 1) in the bracket step is not.
      {{"fixed-amount", "99", "1", "1", "1e4932"}, "Floating point overflow.\n"},
      {{"fixed-ratio", "40", "2", "1e-18", "300", "50"}, "Invalid floating point operation.\n"},
      {{"fixed-ratio", "40", "10", "1e-18", "300", "50"}, "Floating point division by zero.\n"},
  };
  for (const Row& row : rows) {
    const ProcessResult r = Calc(row.args);
    EXPECT_EQ(r.exit_code, 2) << row.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, row.err);
  }
}

// What is wrong comes first, then the pointer to --help.
TEST(TovekCalc, WrongUsageSaysWhatIsWrongAndExitsSixtyFour) {
  struct Row {
    std::vector<std::string> args;
    std::string reason;
  };
  const Row rows[] = {
      {{}, "no command given; expected fixed-amount, fixed-ratio, capital, bet-rate, kelly, doubt, "
           "within, curve, goal, drawdown, history, fan, stake, sweep, heatmap, --batch, --help or --version"},
      {{"fixed-amount", "60", "10", "10"}, "fixed-amount takes 4 entries, got 3"},
      {{"fixed-ratio", "40", "2", "5", "300"}, "fixed-ratio takes 5 entries, got 4"},
      {{"fixed-amount", "60", "10", "10", "200", "1"}, "fixed-amount takes 4 entries, got 5"},
      {{"fixd-amount", "60", "10", "10", "200"},
       "unknown command 'fixd-amount'; expected fixed-amount, fixed-ratio, capital, bet-rate, "
       "kelly, doubt, within, curve, goal, drawdown, history, fan, stake, sweep, heatmap, --batch, --help or --version"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--help", "extra"}, "--help takes no arguments, got 1"},
      {{"--batch", "x"}, "--batch takes no arguments, got 1"},
      {{"--version", "x", "y"}, "--version takes no arguments, got 2"},
      // A wrong option value is usage, before the entries are read.
      {{"history", "-", "0", "--unit", "ドル"}, "--unit takes 円, 千円, 万円, 百万円 or 億円, got 'ドル'"},
      {{"within", "10", "history", "-", "x", "--unit=ドル"}, "--unit takes 円, 千円, 万円, 百万円 or 億円, got 'ドル'"},
      // "ever" is one kind of entry, refused alike where a horizon is bets.
      {{"curve", "ever", "fixed-amount", "60", "1", "1", "10"}, "curve takes a HORIZON of whole bets, not ever"},
      {{"drawdown", "10", "ever", "fixed-amount", "60", "1", "1", "10"},
       "drawdown takes a HORIZON of whole bets, not ever"},
      {{"drawdown", "5", "ever", "history", "-", "10"}, "drawdown takes a HORIZON of whole bets, not ever"},
      {{"fan", "ever", "history", "-", "10"}, "fan takes a HORIZON of whole bets, not ever"},
      // What stood where a model belongs is quoted.
      {{"goal", "200", "ever", "fixd-amount", "60", "1", "1", "10"},
       "goal GOAL HORIZON takes a model: fixed-amount or fixed-ratio, got 'fixd-amount'"},
  };
  for (const Row& row : rows) {
    const ProcessResult r = Calc(row.args);
    EXPECT_EQ(r.exit_code, 64) << row.reason;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tovek-calc: " + row.reason + "\nTry 'tovek-calc --help'.\n");
  }
}

// A directory as the batch's input cannot be read: that is a failure, not
// an empty batch.
TEST(TovekCalc, UnreadableBatchInputExitsSeventyFour) {
  const ProcessResult r =
      RunProcess("/bin/sh", {"-c", "exec \"$0\" --batch </", kCalc}, "", {"LC_ALL=C.UTF-8"});
  EXPECT_EQ(r.exit_code, 74);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "tovek-calc: cannot read the input: Is a directory\n");
}

// A result that cannot be written is a failure, not a success: /dev/full
// takes nothing.
TEST(TovekCalc, UnwritableOutputExitsSeventyFour) {
  struct Row {
    std::vector<std::string> args;
    std::string input;
  };
  const Row rows[] = {
      {{"fixed-amount", "60", "10", "10", "200"}, ""},
      {{"--help"}, ""},
      {{"-h"}, ""},
      {{"--version"}, ""},
      {{"--json", "fixed-amount", "60"}, ""},
      {{"sweep", "fixed-amount", "60", "10", "10", "100:300:100"}, ""},
      {{"curve", "30", "fixed-amount", "60", "10", "10", "200"}, ""},
      {{"--complete", "f"}, ""},
      {{"--batch"}, "fixed-amount\t60\t10\t10\t200\n"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" >/dev/full", kCalc};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ProcessResult r = RunProcess("/bin/sh", args, row.input, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(r.exit_code, 74) << row.args[0];
    EXPECT_NE(r.err.find("tovek-calc: cannot write"), std::string::npos) << r.err;
  }
  // What is wrong, a refusal and an error go to stderr: the same there.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"fixed-amount", "60"},
                                               std::vector<std::string>{"fixed-amount", "0", "10", "10", "200"},
                                               std::vector<std::string>{"fixed-amount", "x", "10", "10", "200"}}) {
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" 2>/dev/full", kCalc};
    shell.insert(shell.end(), args.begin(), args.end());
    EXPECT_EQ(RunProcess("/bin/sh", shell, "", {"LC_ALL=C.UTF-8"}).exit_code, 74) << args[1];
  }
}

// With --json every answer, refusal and error is one object on stdout, and
// the exit code is the same as without it.
TEST(TovekCalc, JsonOnStdoutWithTheSameExitCodes) {
  const ProcessResult bounds = Calc({"--json", "fixed-ratio", "40", "2", "5", "300", "50"});
  EXPECT_EQ(bounds.exit_code, 0);
  EXPECT_EQ(bounds.out.rfind("{\"kind\":\"bounds\",\"lower\":0.43", 0), 0u) << bounds.out;
  const ProcessResult refusal = Calc({"kelly", "30", "2", "300", "50", "--json"});
  EXPECT_EQ(refusal.exit_code, 1);
  EXPECT_EQ(refusal.out, "{\"kind\":\"refusal\",\"message\":\"成長率が正になる賭け率はありません\"}\n");
  const ProcessResult error = Calc({"--json", "capital", "fixed-amount", "x", "10", "10", "1"});
  EXPECT_EQ(error.exit_code, 2);
  EXPECT_EQ(error.err, "");
  // Under a "," locale JSON numbers still use ".", as JSON has it.
  if (tovek::test_support::LocaleInstalled("de_DE.UTF-8")) {
    const ProcessResult german =
        Calc({"--json", "fixed-amount", "60", "10", "10", "200"}, "", {"LC_ALL=de_DE.UTF-8"});
    EXPECT_EQ(german.out.rfind("{\"kind\":\"bounds\",\"lower\":0.0200485835951374", 0), 0u) << german.out;
  }
}

// The answers that wrote inf: the resampled θ of a history whose resamples
// may hold no loss, a history of zero mean, and counts as 1e+07.
TEST(TovekCalc, JsonAnswersAreStrictWithNullsThatSayWhy) {
  std::string nineteen_wins;
  for (int i = 0; i < 19; ++i) nineteen_wins += "1\n";
  nineteen_wins += "-5\n";
  const ProcessResult doubt = Calc({"--json", "doubt", "history", "-", "10", "1", "--resamples", "200"}, nineteen_wins);
  EXPECT_EQ(doubt.exit_code, 0) << doubt.err;
  EXPECT_NE(doubt.out.find("\"interval_theta_upper\":null,\"interval_theta_upper_reason\":\"infinite\""),
            std::string::npos)
      << doubt.out;
  const ProcessResult zero_mean = Calc({"--json", "history", "-", "1"}, "0.3\n-0.1\n-0.1\n-0.1\n");
  EXPECT_EQ(zero_mean.out.find("inf,"), std::string::npos) << zero_mean.out;
  const ProcessResult counts = Calc({"--json", "doubt", "fixed-amount", "10000000", "6000000", "1", "1", "10"});
  EXPECT_NE(counts.out.find("\"wins\":6000000,\"bets\":10000000,"), std::string::npos) << counts.out;
}

// Under --json a chart that cannot be written is an error object on
// stdout, as every other outcome is.
TEST(TovekCalc, JsonChartThatCannotBeWrittenIsAnErrorObject) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--json", "curve", "30", "fixed-amount", "60", "10", "10", "200", "--plot",
                                 "/nonexistent/c.svg"},
        std::vector<std::string>{"--json", "sweep", "fixed-amount", "60", "10", "10", "1:3:1", "--plot",
                                 "/nonexistent/c.svg"}}) {
    const ProcessResult r = Calc(args);
    EXPECT_EQ(r.exit_code, 74) << args[1];
    EXPECT_EQ(r.out, "{\"kind\":\"error\",\"message\":\"cannot write /nonexistent/c.svg: No such file or directory\"}\n");
    EXPECT_EQ(r.err, "");
  }
}

// The simulation's answer depends on its seed, never on the threads.
TEST(TovekCalc, WithinIsTheSameOnOneThreadAndOnEight) {
  const std::vector<std::string> question = {"within", "ever", "fixed-amount", "55", "10", "10",
                                             "100", "--monte-carlo", "--paths", "20000", "--seed", "42"};
  std::vector<std::string> one = question, eight = question;
  one.insert(one.end(), {"--jobs", "1"});
  eight.insert(eight.end(), {"--jobs", "8"});
  const ProcessResult a = Calc(one), b = Calc(eight);
  EXPECT_EQ(a.exit_code, 0);
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out.find("シード42"), std::string::npos) << a.out;
}


TEST(TovekCalc, HelpAndVersion) {
  const ProcessResult version = Calc({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "tovek-calc " TOVEK_EXPECTED_VERSION "\n");
  const ProcessResult help = Calc({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("tovek-calc fixed-ratio WIN_RATE RATIO BET_RATE CAPITAL THRESHOLD"),
            std::string::npos);
  EXPECT_EQ(help.err, "");
  // -h is --help, as the manual says; an entry after a "--" stays an entry.
  const ProcessResult h = Calc({"-h"});
  EXPECT_EQ(h.exit_code, 0);
  EXPECT_EQ(h.out, help.out);
  EXPECT_EQ(Calc({"fixed-amount", "--", "-h", "10", "10", "200"}).err, "'-h' is not a valid floating point value.\n");
}

TEST(TovekCalc, BatchFromStdin) {
  const ProcessResult r = Calc({"--batch"},
                               "fixed-amount\t60\t10\t10\t200\r\n"
                               "bogus\n"
                               "fixed-ratio\t0\t2\tx\t300\t50\n"
                               "fixed-amount\t\xff\t10\t10\t200");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out,
            "bounds\t0.020％＜破産確率≦0.030％\n"
            "usage\tunknown model 'bogus'; expected fixed-amount, fixed-ratio, capital, bet-rate, kelly, doubt, within, curve, goal, drawdown, history, fan or stake\n"
            "refusal\t勝率 または 利益/損失 の値が不正です\n"
            "error\t'\xff' is not a valid floating point value.\n");
  EXPECT_EQ(r.err, "");
}

// A producer that waits for each answer before it sends the next line
// must get it: the batch streams.
TEST(TovekCalc, BatchAnswersEachLineBeforeTheNextArrives) {
  Conversation batch(kCalc, {"--batch"});
  batch.Send("fixed-amount\t60\t10\t10\t200\n");
  EXPECT_EQ(batch.ReceiveLine(10000), "bounds\t0.020％＜破産確率≦0.030％");
  batch.Send("fixed-ratio\t40\t2\t5\t300\t50\n");
  EXPECT_EQ(batch.ReceiveLine(10000), "bounds\t0.433％＜破産確率≦0.504％");
  EXPECT_EQ(batch.Finish(), 0);
}

// One slow line holds back only the lines after it: the answer before it
// comes out while it is still being worked out (about 3 s here).
TEST(TovekCalc, BatchWritesEachAnswerOnceTheLinesBeforeItAreAnswered) {
  Conversation batch(kCalc, {"--batch"});
  batch.Send("fixed-amount\t60\t10\t10\t200\n"
             "within\t600000\tfixed-amount\t50.5\t10\t10\t200\n"
             "fixed-ratio\t40\t2\t5\t300\t50\n");
  EXPECT_EQ(batch.ReceiveLine(1000), "bounds\t0.020％＜破産確率≦0.030％");
  EXPECT_EQ(batch.ReceiveLine(120000).rfind("answer\t600000回以内：", 0), 0u);
  EXPECT_EQ(batch.ReceiveLine(10000), "bounds\t0.433％＜破産確率≦0.504％");
  EXPECT_EQ(batch.Finish(), 0);
}

// With SIGPIPE ignored a reader that leaves is a failed write: the batch
// stops there with 74, instead of answering an endless input for nobody.
TEST(TovekCalc, BatchStopsAtTheFirstFailedWrite) {
  const ProcessResult r = RunProcess(
      "/bin/sh",
      {"-c",
       "trap '' PIPE; yes 'fixed-amount	60	10	10	200' | { timeout -s KILL 30 \"$0\" --batch; echo \"exit $?\" >&2; } | head -2; "
       "exit 0",
       kCalc},
      "", {"LC_ALL=C.UTF-8"});
  EXPECT_EQ(r.out, "bounds\t0.020％＜破産確率≦0.030％\nbounds\t0.020％＜破産確率≦0.030％\n");
  EXPECT_NE(r.err.find("tovek-calc: cannot write the result: Broken pipe\nexit 74\n"), std::string::npos) << r.err;
}

// A batch reads each history file its lines name once: a FIFO can be
// read only once, so a second read would wait for a writer for ever.
TEST(TovekCalc, BatchReadsEachHistoryFileOnce) {
  char dir[] = "/tmp/tovek-fifo-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string fifo = std::string(dir) + "/trades";
  const std::string lines = "history\t" + fifo + "\t3\n" + "within\t10\thistory\t" + fifo + "\t3\n" +
                            "capital\thistory\t" + fifo + "\t1\n" + "history\t/nonexistent/trades.csv\t3\n";
  const ProcessResult r = RunProcess(
      "/bin/sh",
      {"-c", "mkfifo \"$1\" && { printf '2\\n-1\\n' >\"$1\" & } && timeout -s KILL 60 \"$0\" --batch; echo \"exit $?\"",
       kCalc, fifo},
      lines, {"LC_ALL=C.UTF-8"});
  std::remove(fifo.c_str());
  rmdir(dir);
  const std::string own = Calc({"history", "-", "3"}, "2\n-1\n").out;
  const std::string within = Calc({"within", "10", "history", "-", "3"}, "2\n-1\n").out;
  const std::string capital = Calc({"capital", "history", "-", "1"}, "2\n-1\n").out;
  // A file that cannot be read is its line's answer; the batch goes on.
  EXPECT_EQ(r.out, "answer\t" + own + "answer\t" + within + "answer\t" + capital +
                       "error\tcannot read '/nonexistent/trades.csv': No such file or directory\nexit 0\n");
}

// The same file read two ways is two reads: every option that changes
// what is read keeps its own answer in the batch's store of histories.
TEST(TovekCalc, BatchKeepsEachWayOfReadingAHistoryApart) {
  const std::string file = std::string(TOVEK_CLI_DATA) + "/trades_entry_exit.tsv";
  const std::string lines = "history\t" + file + "\t10\t--column=損益\t--unit=円\t--where=区分=返済\n" +
                            "history\t" + file + "\t10\t--column=損益\t--unit=円\t--where=区分=新規\n" +
                            "history\t" + file + "\t10\t--column=損益\t--unit=千円\t--where=区分=返済\n";
  const ProcessResult r = Calc({"--batch"}, lines);
  EXPECT_EQ(r.out,
            "answer\t取引12件、平均0.335416万円、最大の損失0.9万円、資金10万円：0.006％＜破産確率≦0.013％\n"
            "error\t" + file + ": line 2, column 損益: '' is not a number\n"
            "answer\t" + Calc({"history", file, "10", "--column", "損益", "--unit", "千円", "--where", "区分=返済"}).out);
  EXPECT_NE(r.out.find("最大の損失900万円"), std::string::npos) << r.out;
}

// The peak resident memory of a running process, in KiB, or 0.
long PeakKiB(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// A sweep of a million rows writes its first rows while it runs, holding
// a block of them: it held all million (1.27 GB) before its first row.
TEST(TovekCalc, SweepStreamsItsRows) {
  Conversation sweep(kCalc, {"sweep", "fixed-ratio", "40", "2", "5", "1:1000000:1", "50", "--jobs", "2"});
  EXPECT_EQ(sweep.ReceiveLine(60000), "value\tkind\tlower\tupper\ttext");
  EXPECT_EQ(sweep.ReceiveLine(60000), "1\trefusal\t\t\t破産条件が不正です");
  const long peak = PeakKiB(sweep.Pid());
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, 400 * 1024);
  kill(sweep.Pid(), SIGKILL);
  sweep.Finish();
}

// The resamples of a history share its values: ten threads at once take
// some 35 MB beyond reading 500,000 distinct trades, where each copied
// the values it drew (164 MB).
TEST(TovekCalc, DoubtHistoryResamplesShareTheHistory) {
  char name[] = "/tmp/tovek-trades-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    std::ofstream file(name);
    // Distinct results, not in order: 7919 is prime to 500000.
    for (long i = 0; i < 500000; ++i) file << (static_cast<double>((i * 7919) % 500000) - 200000) / 1e6 << '\n';
  }
  const ProcessResult read = Calc({"history", name, "100"});
  const ProcessResult doubt = Calc({"doubt", "history", name, "100", "1", "--resamples", "10", "--jobs", "10"});
  std::remove(name);
  EXPECT_EQ(read.exit_code, 0) << read.err;
  EXPECT_EQ(doubt.exit_code, 0) << doubt.err;
  EXPECT_GT(read.peak_kib, 0);
  EXPECT_LT(doubt.peak_kib - read.peak_kib, 100 * 1024) << read.peak_kib << " KiB read, " << doubt.peak_kib;
}

TEST(TovekCalc, UsersDecimalSeparator) {
  if (!tovek::test_support::LocaleInstalled("de_DE.UTF-8")) {
    GTEST_SKIP() << "de_DE.UTF-8 is not installed; generate it (localedef -i de_DE -f UTF-8 "
                    "de_DE.UTF-8) to test the \",\" separator";
  }
  const std::vector<std::string> german = {"LC_ALL=de_DE.UTF-8"};
  const ProcessResult comma = Calc({"fixed-ratio", "40", "2", "5", "300", "50"}, "", german);
  EXPECT_EQ(comma.out, "0,433％＜破産確率≦0,504％\n");
  const ProcessResult fraction = Calc({"fixed-amount", "50,0001", "10", "10", "200"}, "", german);
  EXPECT_EQ(fraction.out, "99,992％＜破産確率≦99,992％\n");
  const ProcessResult point = Calc({"fixed-amount", "50.0001", "10", "10", "200"}, "", german);
  EXPECT_EQ(point.exit_code, 2);
  // The window's text, then what the entry needs.
  EXPECT_EQ(point.err,
            "'50.0001' is not a valid floating point value.\n"
            "tovek-calc: entries take the decimal separator ',' of the region's settings (LC_NUMERIC)\n");
  // LC_NUMERIC alone decides, as the user's regional settings do.
  const ProcessResult numeric = Calc({"fixed-ratio", "40", "2", "5", "300", "50"}, "",
                                     {"LC_ALL=", "LANG=C.UTF-8", "LC_NUMERIC=de_DE.UTF-8"});
  EXPECT_EQ(numeric.out, "0,433％＜破産確率≦0,504％\n");
}

// ps_AF writes its decimal symbol as U+066B, two bytes in UTF-8: not one
// single-byte character, so the point stands in for it, both ways.
TEST(TovekCalc, MultibyteDecimalSymbolMeansThePoint) {
  if (!tovek::test_support::LocaleInstalled("ps_AF.UTF-8")) {
    GTEST_SKIP() << "ps_AF.UTF-8 is not installed; generate it (localedef -i ps_AF -f UTF-8 "
                    "ps_AF.UTF-8) to test a decimal symbol of two bytes";
  }
  const std::vector<std::string> pashto = {"LC_ALL=ps_AF.UTF-8"};
  const ProcessResult point = Calc({"fixed-amount", "50.0001", "10", "10", "200"}, "", pashto);
  EXPECT_EQ(point.exit_code, 0);
  EXPECT_EQ(point.out, "99.992％＜破産確率≦99.992％\n");
  const ProcessResult symbol = Calc({"fixed-amount", "50\xD9\xAB" "0001", "10", "10", "200"}, "", pashto);
  EXPECT_EQ(symbol.exit_code, 2);
  EXPECT_EQ(symbol.err, "'50\xD9\xAB" "0001' is not a valid floating point value.\n");
}

// Under --json every answer is one object on stdout, usage included, so
// that a pipe into a JSON reader never breaks; the status stays.
TEST(TovekCalc, JsonEvenForUsage) {
  const ProcessResult usage = Calc({"--json", "fixed-amount", "60"});
  EXPECT_EQ(usage.exit_code, 64);
  EXPECT_EQ(usage.out, "{\"kind\":\"usage\",\"message\":\"fixed-amount takes 4 entries, got 1\"}\n");
  EXPECT_EQ(usage.err, "");
  const ProcessResult unknown = Calc({"--json", "--bogus"});
  EXPECT_EQ(unknown.exit_code, 64);
  EXPECT_EQ(unknown.out, "{\"kind\":\"usage\",\"message\":\"unknown option '--bogus'\"}\n");
  const ProcessResult valued = Calc({"fixed-amount", "60", "10", "10", "200", "--json=1"});
  EXPECT_EQ(valued.exit_code, 64);
  EXPECT_EQ(valued.out, "{\"kind\":\"usage\",\"message\":\"--json takes no value\"}\n");
  EXPECT_EQ(valued.err, "");
}

// "--" ends the options: an entry that begins with "--" reaches the page.
TEST(TovekCalc, DoubleDashEndsTheOptions) {
  const ProcessResult r = Calc({"fixed-amount", "--", "60", "10", "10", "--5"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err, "'--5' is not a valid floating point value.\n");
}

// An option the request does not take is named, and nothing runs.
TEST(TovekCalc, OptionsOfAnotherRequestAreUsage) {
  struct Row {
    std::vector<std::string> args;
    std::string reason;
  };
  const Row rows[] = {
      {{"fixed-amount", "60", "10", "10", "200", "--plot", "y.png", "--paths", "5"},
       "fixed-amount takes no option --plot"},
      {{"kelly", "40", "2", "300", "50", "--jobs", "2"}, "kelly takes no option --jobs"},
      {{"sweep", "fixed-amount", "60", "10", "10", "100:300:100", "--target", "1"},
       "--target marks the chart and needs --plot"},
      {{"--batch", "--paths", "5"}, "--batch takes no option --paths; a line takes its own, as a field --paths=VALUE"},
  };
  for (const Row& row : rows) {
    const ProcessResult r = Calc(row.args);
    EXPECT_EQ(r.exit_code, 64) << row.reason;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tovek-calc: " + row.reason + "\nTry 'tovek-calc --help'.\n");
  }
}

// The chart's target and file are checked before the first row, with the
// system's reason for a file that cannot be made.
TEST(TovekCalc, ChartOptionsAreCheckedBeforeTheSweep) {
  const std::vector<std::string> sweep = {"sweep", "fixed-amount", "60", "10", "10", "100:300:100"};
  const auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = sweep;
    args.insert(args.end(), extra.begin(), extra.end());
    return Calc(args);
  };
  const ProcessResult zero = with({"--plot", "/tmp/tovek-unused.svg", "--target", "0"});
  EXPECT_EQ(zero.exit_code, 1);
  EXPECT_EQ(zero.out, "");
  EXPECT_EQ(zero.err, "目標の破産確率が不正です\n");
  // Both are percents strictly below 100 too, each refused in its own words.
  const ProcessResult whole = with({"--plot", "/tmp/tovek-unused.svg", "--target", "100"});
  EXPECT_EQ(whole.exit_code, 1);
  EXPECT_EQ(whole.err, "目標の破産確率が不正です\n");
  const ProcessResult floor = with({"--plot", "/tmp/tovek-unused.svg", "--floor", "100"});
  EXPECT_EQ(floor.exit_code, 1);
  EXPECT_EQ(floor.err, "グラフの下端が不正です\n");
  const ProcessResult word = with({"--plot", "/tmp/tovek-unused.svg", "--target", "abc"});
  EXPECT_EQ(word.exit_code, 2);
  EXPECT_EQ(word.out, "");
  const ProcessResult nowhere = with({"--plot", "/nonexistent-dir/x.png"});
  EXPECT_EQ(nowhere.exit_code, 74);
  EXPECT_EQ(nowhere.out, "");
  EXPECT_EQ(nowhere.err, "tovek-calc: cannot write /nonexistent-dir/x.png: No such file or directory\n");
  const ProcessResult bad_from = Calc({"sweep", "fixed-amount", "60", "10", "10", "x:300:100"});
  EXPECT_EQ(bad_from.exit_code, 2);
  EXPECT_EQ(bad_from.err, "'x' is not a valid floating point value.\n");
}

// The capital that aborted the program on std::bad_variant_access.
TEST(TovekCalc, ACapitalBelowTheRangeIsAnswered) {
  const ProcessResult r = Calc({"capital", "fixed-amount", "99.99999999", "1e-4931", "1e-4931", "99.99999999999999999"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "破産確率を100.000％以下にする資金：3.6452e-4951万円以上（0.000％＜破産確率≦100.000％）\n");
}

// The expected bets show what their bracket supports: one value where it
// rounds to one (E[T] = 20·5 = 100 at even odds, bounded without drift),
// the range where the work cut it short.
TEST(TovekCalc, GoalShowsTheDigitsItsExpectedBetsSupport) {
  EXPECT_EQ(Calc({"goal", "250", "ever", "fixed-amount", "50", "10", "10", "200"}).out,
            "目標250万円に先に届く：80.000％＜確率≦80.000％、先に破産する：20.000％＜確率≦20.000％、"
            "決着までの回数の期待値：100.0回\n");
  EXPECT_EQ(Calc({"goal", "250", "ever", "fixed-amount", "50", "10", "10", "200", "--work", "1000"}).out,
            "目標250万円に先に届く：60.241％＜確率≦96.607％、先に破産する：3.393％＜確率≦39.759％、"
            "決着までの回数の期待値：53.8～214.3回（計算量の上限で91回までを計算し、残りは両方の上限に含む）\n");
}

}  // namespace

namespace {

// The same twelve trades as exports write them: each file gives the clean
// list's answer. Before, the quoted first figure was a header (11 trades,
// a mean of 4477.27万円) and --skip-bad left 5 of the Japanese forms.
TEST(TovekCalc, TradeFilesAsTradersHaveThem) {
  const std::string data = TOVEK_CLI_DATA;
  const std::string clean = "取引12件、平均0.335416万円、最大の損失0.9万円、資金10万円：0.006％＜破産確率≦0.013％\n";
  const std::vector<std::vector<std::string>> exports = {
      {"trades_clean.txt", "--unit", "円"},
      {"trades_quoted_first.csv"},
      {"trades_quoted_first.csv", "--unit", "円"},
      {"trades_account_lines.csv", "--column", "損益"},
      {"trades_entry_exit.tsv", "--column", "損益", "--where", "区分=返済", "--unit", "円"},
      {"trades_entry_exit.tsv", "--column", "5", "--where=2=返済", "--where", "数量=100", "--unit", "円"},
      {"trades_japanese_forms.csv", "--column", "損益（円）", "--unit", "円"},
      {"trades_cp932.csv", "--column", "損益（円）", "--unit", "円"},
      {"trades_cp932.csv", "--column", "3", "--unit", "円", "--encoding", "cp932"},
  };
  for (const std::vector<std::string>& given : exports) {
    std::vector<std::string> args{"history", data + "/" + given[0], "10"};
    args.insert(args.end(), given.begin() + 1, given.end());
    SCOPED_TRACE(given[0]);
    const ProcessResult r = Calc(args);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, clean);
    EXPECT_EQ(r.err, "");
  }
  const std::string cp932 = data + "/trades_cp932.csv";
  const std::string entry_exit = data + "/trades_entry_exit.tsv";
  const CalcRow table[] = {
      {{"history", cp932, "10", "--column", "3", "--encoding", "utf-8"}, "", 2, "",
       cp932 + ": line 1: byte 0x96 at byte 1 is not UTF-8\n"},
      {{"history", cp932, "10", "--column", "3", "--encoding", "sjis"}, "", 64, "",
       "tovek-calc: --encoding takes utf-8 or cp932, got 'sjis'\nTry 'tovek-calc --help'.\n"},
      {{"history", entry_exit, "10", "--column", "損益", "--where", "区分"}, "", 64, "",
       "tovek-calc: --where takes COLUMN=VALUE, got '区分'\nTry 'tovek-calc --help'.\n"},
      {{"history", entry_exit, "10", "--column", "損益", "--where", "区分=決済"}, "", 2, "",
       entry_exit + ": no row is kept by --where: the 24 rows read differ\n"},
      {{"history", data + "/trades_quoted_first.csv", "10", "--unit", "万円"}, "", 2, "",
       data + "/trades_quoted_first.csv: line 1, the figure: '-9,000円' is in 円, but --unit is 万円\n"},
      // A skip that makes the answer look safer says so, with its line.
      {{"history", "-", "10", "--skip-bad", "--unit", "円"}, "5000\n−8,000x\n3000\n-1000\n", 0,
       "取引3件（数でない1行を読み飛ばし、うち数字を含む1行、最初は2行目）、平均0.233333万円、最大の損失0.1万円、"
       "資金10万円：0.000％＜破産確率≦0.000％\n",
       ""},
  };
  ExpectRuns(table);
  const ProcessResult json = Calc({"history", "-", "10", "--skip-bad", "--json"}, "5000\n取消\n1.2.3\n-1000\n");
  EXPECT_NE(json.out.find("\"skipped\":2,\"skipped_with_digits\":1,\"first_skipped_with_digits_line\":3,"),
            std::string::npos)
      << json.out;
}

// A broker's total line at the foot of an export was read as a 13th trade
// without a word. Now it is refused with its line, or under --skip-bad
// skipped and counted apart from the lines that are not numbers; in UTF-8
// and CP932 alike.
TEST(TovekCalc, ATotalLineIsNoTrade) {
  const std::string data = TOVEK_CLI_DATA;
  const std::string twelve =
      "取引12件（合計行1行を読み飛ばし、最初は14行目）、平均0.204166万円、最大の損失1.075万円、資金10万円：0.876％＜"
      "破産確率≦1.388％\n";
  std::vector<CalcRow> table;
  for (const std::string file : {"trades_total_line.csv", "trades_total_line_cp932.csv"}) {
    const std::string path = data + "/" + file;
    table.push_back({{"history", path, "10", "--column", "損益（円）", "--unit", "円"}, "", 2, "",
                     path + ": line 14, column 損益（円）: '24,500' is on a total line (column 約定日 is '合計'), not a "
                            "trade\n"});
    table.push_back({{"history", path, "10", "--column", "5", "--unit", "円", "--skip-bad"}, "", 0, twelve, ""});
  }
  table.push_back({{"history", "-", "10", "--column", "損益", "--skip-bad"},
                   "日付,損益\n1/5,100\n1/6,1-0\n1/7,-50\n合計,50\n", 0,
                   "取引2件（数でない1行を読み飛ばし、うち数字を含む1行、最初は3行目；合計行1行を読み飛ばし、最初は5行目）、"
                   "平均25万円、最大の損失50万円、資金10万円：56.133％＜破産確率≦90.824％\n",
                   ""});
  ExpectRuns(table);
  const ProcessResult json = Calc({"history", data + "/trades_total_line.csv", "10", "--column", "損益（円）", "--unit",
                                   "円", "--skip-bad", "--json"});
  EXPECT_NE(json.out.find(R"("trades":12,"skipped":1,"skipped_with_digits":0,"first_skipped_with_digits_line":0,)"
                          R"("skipped_totals":1,"first_skipped_total_line":14,)"),
            std::string::npos)
      << json.out;
}

// Every answer of a history, whatever its question, opens with the trades
// it read and the lines it skipped, in the same fields and words.
TEST(TovekCalc, EveryAnswerOfAHistoryOpensWithTheLinesItSkipped) {
  const std::string trades = "0.5\n取消\n1.2.3\n-0.4\n";
  const std::string counted =
      R"("trades":2,"skipped":2,"skipped_with_digits":1,"first_skipped_with_digits_line":3,)";
  const struct {
    std::vector<std::string> args;
    std::string opening;  // of the JSON, before the counts
  } cases[] = {
      {{"history", "-", "10"}, R"({"kind":"answer","question":"history","method":"exact",)"},
      {{"stake", "history", "-", "5", "100", "50"},
       R"({"kind":"answer","question":"stake","model":"history","method":"exact",)"},
      {{"doubt", "history", "-", "10", "5", "--resamples", "100"},
       R"({"kind":"answer","question":"doubt","model":"history","method":"resampling",)"},
      {{"fan", "50", "history", "-", "10", "--paths", "1000"},
       R"({"kind":"answer","question":"fan","model":"history","method":"resampling",)"},
      {{"within", "50", "history", "-", "10"}, R"({"kind":"answer","question":"within","model":"history",)"},
      {{"drawdown", "3", "50", "history", "-", "10"},
       R"({"kind":"answer","question":"drawdown","model":"history",)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--skip-bad", "--json"});
    const ProcessResult r = Calc(args, trades);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, c.opening.size() + counted.size()), c.opening + counted) << r.out;
    EXPECT_NE(r.out.find(R"("sentence":"取引2件（数でない2行を読み飛ばし、うち数字を含む1行、最初は3行目）)"),
              std::string::npos)
        << r.out;
  }
}

// The capital, the bet rate and the Kelly bet of a history answered in a
// page's objects, which gave no count of the lines skipped: they carry the
// same counts as every other answer of a history, total lines only where
// one was skipped, and a page's answers still carry none.
TEST(TovekCalc, PlanningAnswersOfAHistoryCountTheLinesSkipped) {
  const std::string lines = "0.5\n取消\n1.2.3\n-0.4\n";
  const std::string with_total = "日付,損益\n1/5,100\n1/6,1-0\n1/7,-50\n合計,50\n";
  const std::string counted =
      R"("trades":2,"skipped":2,"skipped_with_digits":1,"first_skipped_with_digits_line":3,)";
  const std::string total = R"("skipped_totals":1,"first_skipped_total_line":5,)";
  const struct {
    std::vector<std::string> args;
    std::string opening, after;  // the object's opening, and what follows the counts
  } cases[] = {
      {{"capital", "history", "-", "5"}, R"({"kind":"answer","question":"capital",)", R"("target":5,"capital":)"},
      {{"bet-rate", "history", "-", "10", "5", "5"}, R"({"kind":"answer","question":"bet-rate",)",
       R"("target":5,"bet_rate":)"},
      {{"kelly", "history", "-", "10", "5"}, R"({"kind":"answer","question":"kelly",)", R"("bet_rate":)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--skip-bad", "--json"});
    const ProcessResult r = Calc(args, lines);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.rfind(c.opening + counted + c.after, 0), 0u) << r.out;
    args.insert(args.end(), {"--column", "損益"});
    const ProcessResult totals = Calc(args, with_total);
    EXPECT_EQ(totals.exit_code, 0) << totals.err;
    EXPECT_EQ(totals.out.rfind(c.opening + counted + total + c.after, 0), 0u) << totals.out;
    // The sentence is the page's, as it was.
    const ProcessResult sentence = Calc({c.args.begin(), c.args.end()}, "0.5\n-0.4\n");
    EXPECT_EQ(sentence.out.find("取引"), std::string::npos) << sentence.out;
  }
  for (const std::vector<std::string>& page :
       {std::vector<std::string>{"--json", "capital", "fixed-amount", "60", "10", "10", "1"},
        std::vector<std::string>{"--json", "bet-rate", "60", "1", "100", "50", "1"},
        std::vector<std::string>{"--json", "kelly", "60", "1", "100", "50"}}) {
    const ProcessResult r = Calc(page);
    EXPECT_EQ(r.exit_code, 0) << page[1] << r.out << r.err;
    EXPECT_EQ(r.out.find("\"trades\""), std::string::npos) << r.out;
  }
}

// Input that cannot be read is status 74 with the system's reason; input
// that is no history is an error, and an endless one ends.
TEST(TovekCalc, HistoryInputThatCannotBeRead) {
  const auto shell = [](const std::string& script) { return RunProcess("/bin/sh", {"-c", script, kCalc}); };
  const ProcessResult closed = shell("exec \"$0\" history - 10 <&-");
  EXPECT_EQ(closed.exit_code, 74);
  EXPECT_EQ(closed.err, "cannot read standard input: Bad file descriptor\n");
  const ProcessResult directory = shell("exec \"$0\" history - 10 < /");
  EXPECT_EQ(directory.exit_code, 74);
  EXPECT_EQ(directory.err, "cannot read standard input: Is a directory\n");
  const ProcessResult blank = shell("yes '' | \"$0\" history - 10");
  EXPECT_EQ(blank.exit_code, 2);
  EXPECT_EQ(blank.err, "-: the history has more than 100000000 lines\n");
  const CalcRow table[] = {
      {{"history", "/etc/hostname/trades.csv", "3"}, "", 74, "",
       "cannot read '/etc/hostname/trades.csv': Not a directory\n"},
      {{"history", "-", "3"}, std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), 2, "",
       "-: line 1: the byte \\x7F is no text: the file is not a list or a table of trades\n"},
      {{"history", "-", "3", "--skip-bad"}, "a\nb\nc\n", 2, "", "-: no line holds a figure: the 2 lines read are not numbers\n"},
      {{"history", "-", "3"}, std::string("1\n-1\n2\0x\n", 9), 2, "", "-: line 3, the figure: '2\\x00x' is not a number\n"},
      {{"history", "-", "3"}, "1\n" + std::string((1 << 20) + 1, '1') + "\n", 2, "", "-: line 2 is longer than 1 MiB\n"},
      {{"history", "-", "3"}, std::string("\xFF\xFE" "1\0\n\0-\0" "1\0\n\0", 10), 0,
       "取引2件：平均損益が正でないため、破産確率は100％です\n", ""},
      {{"history", "-", "3"}, std::string("\xFF\xFE" "1\0\n\0-", 7), 2, "",
       "-: line 2: the file ends within a UTF-16 character\n"},
  };
  ExpectRuns(table);
}

// A file without permission: as root open() succeeds whatever the mode, so
// the run drops to nobody with setpriv to meet the refusal a user meets.
TEST(TovekCalc, HistoryFileWithoutPermission) {
  const std::string path = ::testing::TempDir() + "tovek_history_without_permission.csv";
  {
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("1\n-1\n", file);
    std::fclose(file);
  }
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  ProcessResult r;
  if (geteuid() == 0) {
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "running as root, and setpriv is not installed";
    r = RunProcess("/usr/bin/setpriv",
                   {"--reuid=65534", "--regid=65534", "--clear-groups", kCalc, "history", path, "3"});
  } else {
    r = Calc({"history", path, "3"});
  }
  std::remove(path.c_str());
  EXPECT_EQ(r.exit_code, 74);
  EXPECT_EQ(r.err, "cannot read '" + path + "': Permission denied\n");
}

// A trade history from a file or from stdin: its answer, and the errors
// that name the line, the column or the file, each with its exit code.
TEST(TovekCalc, HistoryFromAFileOrStdin) {
  const std::string file = TOVEK_EXAMPLE_HISTORY;
  const CalcRow table[] = {
      {{"history", file, "10", "--column", "損益（円）", "--unit", "円", "--skip-bad"}, "", 0,
       "取引13件（数でない1行を読み飛ばし）、平均0.255769万円、最大の損失0.8万円、資金10万円："
       "0.078％＜破産確率≦0.133％\n",
       ""},
      {{"history", file, "10", "--column", "3", "--unit", "円"}, "", 2, "",
       file + ": line 15, column 損益（円）: '取消' is not a number\n"},
      {{"history", "-", "3"}, "1\n-2\n", 0, "取引2件：平均損益が正でないため、破産確率は100％です\n", ""},
      {{"history", "-", "3"}, "", 0, "取引0件：取引がないため、破産確率は求まりません\n", ""},
      {{"history", "/nonexistent/trades.csv", "3"}, "", 74, "",
       "cannot read '/nonexistent/trades.csv': No such file or directory\n"},
      {{"history", "/", "3"}, "", 74, "", "cannot read '/': Is a directory\n"},
      {{"history", "-", "3", "--unit", "ドル"}, "", 64, "",
       "tovek-calc: --unit takes 円, 千円, 万円, 百万円 or 億円, got 'ドル'\nTry 'tovek-calc --help'.\n"},
      {{"history", "-", "0"}, "1\n", 1, "", "資金の値が不正です\n"},
      {{"capital", "history", file, "1", "--column", "3", "--unit", "円", "--skip-bad"}, "", 0,
       "破産確率を1.000％以下にする資金：6.95418万円以上（0.589％＜破産確率≦1.000％）\n", ""},
      {{"capital", "history", "-", "1"}, "1\n-3\n", 1, "", "期待値が正でないため、資金をいくら増やしても破産確率は100％です\n"},
      {{"capital", "history", "-", "1"}, "1\n", 1, "", "損失のある取引がないため、どの資金でも破産確率は0％です\n"},
      {{"capital", "history", "-", "1"}, "", 1, "", "取引がないため、資金は求まりません\n"},
      {{"capital", "history", "-", "100"}, "1\n-1\n", 1, "", "目標の破産確率が不正です\n"},
      // A positive expectation, 0.4·2 > 0.6, at a stake whose growth is not.
      {{"capital", "fixed-ratio", "40", "2", "99.999", "50", "1"}, "", 1, "",
       "成長率が正でないため、資金をいくら増やしても破産確率は100％です\n"},
      {{"capital", "fixed-ratio", "30", "2", "5", "50", "1"}, "", 1, "",
       "期待値が正でないため、資金をいくら増やしても破産確率は100％です\n"},
      // A mean of exactly 0 as written, which the binary roundings of 0.3
      // and 0.1 tip above 0; and a history that never moves.
      {{"history", "-", "1"}, "0.3\n-0.1\n-0.1\n-0.1\n", 0, "取引4件：平均損益が正でないため、破産確率は100％です\n", ""},
      {{"history", "-", "1", "--unit", "円"}, "3000\n-1000\n-1000\n-1000\n", 0,
       "取引4件：平均損益が正でないため、破産確率は100％です\n", ""},
      {{"capital", "history", "-", "1"}, "0.3\n-0.1\n-0.1\n-0.1\n", 1, "",
       "期待値が正でないため、資金をいくら増やしても破産確率は100％です\n"},
      {{"capital", "history", "-", "1"}, "0.300000000000000001\n-0.1\n-0.1\n-0.1\n", 2, "",
       "the ruin exponent is too near 0 to bound a capital.\n"},
      {{"history", "-", "1"}, "0\n0\n", 0, "取引2件：損失のある取引がないため、破産確率は0％です\n", ""},
      {{"bet-rate", "history", "-", "300", "50", "1"}, "0\n0\n", 1, "", "損失のある取引がないため、どの賭け率でも破産確率は0％です\n"},
      // Multiples of the stake: 2 won or the stake lost, as kelly 40 2 300 50 answers.
      {{"kelly", "history", "-", "300", "50"}, "R\n2\n-1\n2\n-1\n-1\n", 0,
       "成長率最大の賭け率（ケリー基準）：10.000％（15.000％＜破産確率≦16.667％）、"
       "その半分の5.000％：（0.433％＜破産確率≦0.504％）\n",
       ""},
      {{"kelly", "history", "-", "300", "50"}, "1\n2\n", 1, "", "損失のある取引がないため、成長率最大の賭け率はありません\n"},
      {{"kelly", "history", "-", "300", "50"}, "5\n-0.1\n", 1, "", "成長率最大の賭け率が100％以上です\n"},
      {{"kelly", "history", "-", "300", "50"}, "1\n-2\n", 1, "", "成長率が正になる賭け率はありません\n"},
      {{"kelly", "history", "-", "300", "301"}, "1\n-2\n", 1, "", "破産条件が不正です\n"},
      {{"stake", "history", "-", "5", "300", "300"}, "2\n-1\n", 0,
       "取引2件、賭け率5％、資産300万円、破産基準300万円：100.000％＜破産確率≦100.000％\n", ""},
      {{"kelly", "history", "-", "300", "50", "--unit", "円"}, "", 64, "",
       "tovek-calc: kelly history takes no option --unit\nTry 'tovek-calc --help'.\n"},
  };
  ExpectRuns(table);
  // The capital shown for a target gives, read back, a bracket at the target.
  EXPECT_EQ(Calc({"history", file, "6.95418", "--column", "3", "--unit", "円", "--skip-bad"}).out,
            "取引13件（数でない1行を読み飛ばし）、平均0.255769万円、最大の損失0.8万円、資金6.95418万円："
            "0.589％＜破産確率≦1.000％\n");
  // The page's own walk, 2 万円 won or 1 lost at even odds: x = (√5 − 1)/2,
  // x^4 < P ≤ x^3, as fixed-amount 50 2 1 3 answers.
  EXPECT_EQ(Calc({"history", "-", "3"}, "2\n-1\n").out,
            "取引2件、平均0.5万円、最大の損失1万円、資金3万円：14.590％＜破産確率≦23.607％\n");
  const ProcessResult batch = Calc({"--batch"}, "history\t-\t3\n");
  EXPECT_EQ(batch.out, "usage\ta batch line names a history file: '-' is the batch's own input\n");
}

// The resampled doubt: the same answer on one thread and on many, another
// seed another interval, and the page's refusals first.
TEST(TovekCalc, DoubtOfAHistoryResamplesIt) {
  const std::string file = TOVEK_EXAMPLE_HISTORY;
  const std::vector<std::string> args{"doubt", "history", file, "10", "1", "--column", "3", "--unit", "円",
                                      "--skip-bad"};
  const auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> all = args;
    all.insert(all.end(), extra.begin(), extra.end());
    return Calc(all);
  };
  const ProcessResult one = with({"--jobs", "1"});
  EXPECT_EQ(one.exit_code, 0);
  EXPECT_EQ(one.out,
            "取引13件（数でない1行を読み飛ばし）、平均0.255769万円、最大の損失0.8万円、資金10万円："
            "0.078％＜破産確率≦0.133％、θの95.000％区間（再標本化2000回、シード20261222）：0～2.40808"
            "（期待値が正でない再標本337回を含む）、0.000％＜破産確率≦100.000％、"
            "目標1.000％を区間の下端でも満たす取引の数：141件以上\n");
  EXPECT_EQ(with({"--jobs", "7"}).out, one.out);
  EXPECT_NE(with({"--seed", "1"}).out, one.out);
  // 400 trades winning 1 or losing 1, 240 of them won: no resample is
  // without an edge.
  std::string even;
  for (int i = 0; i < 400; ++i) even += i % 5 < 3 ? "1\n" : "-1\n";
  const ProcessResult many = Calc({"doubt", "history", "-", "20", "1", "--resamples", "100", "--confidence", "90"}, even);
  EXPECT_EQ(many.exit_code, 0);
  EXPECT_NE(many.out.find("θの90.000％区間（再標本化100回"), std::string::npos) << many.out;
  EXPECT_EQ(many.out.find("期待値が正でない"), std::string::npos) << many.out;
  const CalcRow table[] = {
      {{"doubt", "history", "-", "10", "1"}, "1\n-2\n", 0, "取引2件：平均損益が正でないため、破産確率は100％です\n", ""},
      {{"doubt", "history", "-", "10", "100"}, "1\n-1\n", 1, "", "目標の破産確率が不正です\n"},
      {{"doubt", "history", "-", "10", "1", "--confidence", "100"}, "1\n-1\n", 1, "", "信頼水準が不正です\n"},
      {{"doubt", "history", "-", "0", "1"}, "1\n-1\n", 1, "", "資金の値が不正です\n"},
      {{"doubt", "history", "-", "10", "1", "--resamples", "9"}, "", 64, "",
       "tovek-calc: --resamples takes a whole number from 10 to 1000000, got '9'\nTry 'tovek-calc --help'.\n"},
      {{"doubt", "history", "-", "10", "1", "--paths", "9"}, "", 64, "",
       "tovek-calc: doubt history takes no option --paths\nTry 'tovek-calc --help'.\n"},
  };
  ExpectRuns(table);
}

// Resampled paths: the same answer on one thread and on many, and the
// history's and the simulation's refusals.
TEST(TovekCalc, FanOfAHistoryResamplesItsPaths) {
  const std::string file = TOVEK_EXAMPLE_HISTORY;
  const auto fan = [&](std::vector<std::string> extra) {
    std::vector<std::string> all{"fan", "20", "history", "-", "10", "--paths", "1000"};
    all.insert(all.end(), extra.begin(), extra.end());
    return Calc(all, "1\n-1\n2\n");
  };
  const ProcessResult one = fan({"--jobs", "1"});
  EXPECT_EQ(one.exit_code, 0);
  EXPECT_EQ(one.out,
            "取引3件、資金10万円から20回の賭け：20回以内の破産確率：0.100％（95％区間 0.018％～0.564％、"
            "試行1000回、シード20261222の再標本化によるシミュレーション）、20回後の資金（破産した試行0.100％は0万円）の中央値：23万円（23～24）、"
            "5パーセンタイル：14万円（13～14）、95パーセンタイル：32万円（32～33）、最大の下落の中央値：2万円（2～2）、"
            "5パーセンタイル：1万円（1～1）、95パーセンタイル：5万円（4～5）\n");
  EXPECT_EQ(fan({"--jobs", "5"}).out, one.out);
  EXPECT_NE(fan({"--seed", "2"}).out, one.out);
  const CalcRow table[] = {
      {{"fan", "10", "history", "-", "10"}, "", 0, "取引0件：取引がないため、破産確率は求まりません\n", ""},
      {{"fan", "0", "history", "-", "10"}, "1\n", 1, "", "賭けの回数が不正です\n"},
      {{"fan", "10", "history", "-", "0"}, "1\n", 1, "", "資金の値が不正です\n"},
      {{"fan", "10", "history", "-", "10", "--paths", "1000001"}, "", 64, "",
       "tovek-calc: fan simulates at most 1000000 paths\nTry 'tovek-calc --help'.\n"},
      {{"fan", "1000000000", "history", "-", "10", "--paths", "1000"}, "", 64, "",
       "tovek-calc: fan simulates at most 100000000000 bets: --paths times HORIZON\nTry 'tovek-calc --help'.\n"},
      {{"fan", "10", "history", "-", "10", "--plot", "/nonexistent/fan.png"}, "1\n", 74, "",
       "tovek-calc: cannot write /nonexistent/fan.png: No such file or directory\n"},
      {{"fan", "10", "history", "-", "10", "--target", "1"}, "", 64, "",
       "tovek-calc: fan history takes no option --target\nTry 'tovek-calc --help'.\n"},
      {{"fan", "10", "history", file, "10", "--column", "3", "--unit", "円"}, "", 2, "",
       file + ": line 15, column 損益（円）: '取消' is not a number\n"},
  };
  ExpectRuns(table);
  EXPECT_EQ(Calc({"--batch"}, "fan\t10\thistory\t-\t10\n").out,
            "usage\ta batch line names a history file: '-' is the batch's own input\n");
}

// Ruin within a horizon and a drawdown of a history, exactly on its
// lattice of whole 円, as the page has them for two values; by resampling
// where there is none or with --monte-carlo.
TEST(TovekCalc, HistoryOverTimeExactlyOrResampled) {
  const std::string file = TOVEK_EXAMPLE_HISTORY;
  const std::string walk = "3\n3\n3\n3\n-10\n";  // within 300 fixed-amount 80 3 10 20
  EXPECT_EQ(Calc({"within", "300", "fixed-amount", "80", "3", "10", "20"}).out, "300回以内：51.267％＜破産確率≦51.267％\n");
  const CalcRow table[] = {
      {{"within", "300", "history", "-", "20"}, walk, 0,
       "取引5件、資金20万円から300回以内：51.267％＜破産確率≦51.267％（10000円刻みで厳密計算）\n", ""},
      {{"within", "ever", "history", "-", "20"}, walk, 0,
       "取引5件、平均0.4万円、最大の損失10万円、資金20万円：43.685％＜破産確率≦57.574％\n", ""},
      // Too little work to finish the horizon on the lattice: resampled, as it says.
      {{"within", "300", "history", "-", "20", "--work", "100", "--paths", "1000", "--seed", "4"}, walk, 0,
       "取引5件、資金20万円から300回以内の破産確率：52.600％（95％区間 49.501％～55.679％、試行1000回、"
       "シード4の再標本化によるシミュレーション）（円の格子の計算量が上限を超えるため）\n",
       ""},
      {{"within", "300", "history", "-", "20", "--monte-carlo", "--paths", "1000", "--seed", "4"}, walk, 0,
       "取引5件、資金20万円から300回以内の破産確率：52.600％（95％区間 49.501％～55.679％、試行1000回、"
       "シード4の再標本化によるシミュレーション）\n",
       ""},
      // Half a 円 of capital: no lattice, and the resampling takes --paths.
      {{"within", "300", "history", "-", "1.00005", "--paths", "1000", "--seed", "4"}, walk, 0,
       "取引5件、資金1.00005万円から300回以内の破産確率：81.100％（95％区間 78.556％～83.406％、試行1000回、"
       "シード4の再標本化によるシミュレーション）（結果と資金が円単位でないため）\n",
       ""},
      // Five-digit results in 円 on a lattice of 1 円: more work than --work allows.
      {{"within", "30", "history", "-", "10", "--unit", "円", "--work", "1000", "--paths", "1000", "--seed", "4"},
       "12345\n-9876\n23456\n-15432\n", 0,
       "取引4件、資金10万円から30回以内の破産確率：5.500％（95％区間 4.250％～7.091％、試行1000回、"
       "シード4の再標本化によるシミュレーション）（円の格子の計算量が上限を超えるため）\n",
       ""},
      {{"within", "0", "history", "-", "20"}, walk, 1, "", "賭けの回数が不正です\n"},
      // A horizon no simulation takes is followed exactly as far as the work
      // goes, and says where it stopped; ruin ever bounds the rest.
      {{"within", "1000000000000", "history", "-", "3", "--unit", "円", "--work", "1000000"},
       "10001\n-9999\n-9999\n10001\n10001\n", 0,
       "取引5件、資金3万円から1000000000000回以内：5.018％＜破産確率≦29.612％"
       "（計算量の上限で6回までを計算し、その先に残る分は上限に含む）（1円刻みで厳密計算）\n",
       ""},
      // Whole 円, but a lattice of 10^13 units: too large, not off the 円.
      {{"within", "30", "history", "-", "3", "--paths", "1000", "--seed", "4"}, "1e9\n-1\n", 0,
       "取引2件、資金3万円から30回以内の破産確率：13.500％（95％区間 11.521％～15.758％、試行1000回、"
       "シード4の再標本化によるシミュレーション）（円の格子の計算量が上限を超えるため）\n",
       ""},
      {{"within", "30", "history", "-", "3"}, "0\n0\n", 0, "取引2件：損失のある取引がないため、破産確率は0％です\n", ""},
      // Exact on the lattice: no resampling, so --paths times HORIZON is no bound.
      {{"within", "100001", "history", "-", "5"}, "1\n-1\n1\n", 0,
       "取引3件、資金5万円から100001回以内：3.125％＜破産確率≦3.125％（10000円刻みで厳密計算）\n", ""},
      {{"within", "100001", "history", "-", "5", "--monte-carlo"}, "1\n-1\n1\n", 64, "",
       "tovek-calc: within simulates at most 100000000000 bets: --paths times HORIZON\nTry 'tovek-calc --help'.\n"},
      // drawdown 5 30 fixed-amount 80 3 10 20 says the same, and the 5th percentile too.
      {{"drawdown", "5", "30", "history", "-", "20"}, walk, 0,
       "取引5件、資金20万円から30回以内にピークから5万円以上下落する：99.876％＜確率≦99.876％、"
       "最大の下落の中央値：22万円、5パーセンタイル：10万円、95パーセンタイル：39万円（10000円刻みで厳密計算）\n",
       ""},
      {{"drawdown", "5", "30", "history", "-", "20", "--monte-carlo", "--paths", "1000", "--seed", "4"}, walk, 0,
       "取引5件、資金20万円から30回以内にピークから5万円以上下落する確率：99.500％（95％区間 98.835％～99.786％、"
       "試行1000回、シード4の再標本化によるシミュレーション）、最大の下落の中央値：21万円（21～23）、"
       "5パーセンタイル：10万円（10～10）、95パーセンタイル：40万円（38～42）\n",
       ""},
      {{"drawdown", "0", "30", "history", "-", "20"}, walk, 1, "", "ピークからの下落が不正です\n"},
      {{"drawdown", "5", "1e11", "history", "-", "20", "--work", "1000"}, walk, 0,
       "取引5件、資金20万円から100000000000回以内にピークから5万円以上下落する：100.000％＜確率≦100.000％、"
       "最大の下落の中央値：3～942万円、5パーセンタイル：3～919万円、95パーセンタイル：3～1026万円"
       "（10000円刻みで厳密計算）（最大の下落の分位点は計算量の上限で打ち切り、その範囲を示す）\n",
       ""},
      {{"drawdown", "5", "30", "history", "-", "20", "--monte-carlo", "--work", "5"}, walk, 64, "",
       "tovek-calc: --work is for the exact computation, not --monte-carlo\nTry 'tovek-calc --help'.\n"},
      {{"drawdown", "5", "30", "history", "-", "20", "--budget", "5"}, walk, 64, "",
       "tovek-calc: drawdown history takes no option --budget\nTry 'tovek-calc --help'.\n"},
  };
  ExpectRuns(table);
  // A capital of half a 円 leaves the lattice: the answer is resampled and
  // says why.
  const ProcessResult off = Calc({"within", "100", "history", file, "6.95418", "--column", "3", "--unit", "円",
                                  "--skip-bad", "--paths", "1000", "--monte-carlo"});
  EXPECT_NE(off.out.find("再標本化によるシミュレーション）（結果と資金が円単位でないため）"), std::string::npos) << off.out;
  const ProcessResult on = Calc({"within", "100", "history", file, "10", "--column", "3", "--unit", "円", "--skip-bad"});
  EXPECT_EQ(on.out, "取引13件（数でない1行を読み飛ばし）、資金10万円から100回以内：0.105％＜破産確率≦0.105％（250円刻みで厳密計算）\n");
}

// The stake model of a history of multiples, at a rate and for a target:
// two multiples give the fixed-ratio page's own answers.
TEST(TovekCalc, StakeModelOfAHistory) {
  const std::string two = "R\n2\n-1\n2\n-1\n-1\n";  // fixed-ratio 40 2 …
  EXPECT_EQ(Calc({"fixed-ratio", "40", "2", "5", "300", "50"}).out, "0.433％＜破産確率≦0.504％\n");
  EXPECT_EQ(Calc({"bet-rate", "40", "2", "300", "50", "1"}).out,
            "破産確率を1.000％以下にする賭け率：5.54362％以下（0.864％＜破産確率≦1.000％）\n");
  const CalcRow table[] = {
      {{"stake", "history", "-", "5", "300", "50"}, two, 0,
       "取引5件、賭け率5％、資産300万円、破産基準50万円：0.433％＜破産確率≦0.504％\n", ""},
      {{"bet-rate", "history", "-", "300", "50", "1"}, two, 0,
       "破産確率を1.000％以下にする賭け率：5.54362％以下（0.864％＜破産確率≦1.000％）\n", ""},
      {{"stake", "history", "-", "60", "300", "50"}, "2\n-1\n-1\n", 0,
       "取引3件：この賭け率では成長率が正でないため、破産確率は100％です\n", ""},
      {{"stake", "history", "-", "60", "300", "50"}, "2\n1\n", 0, "取引2件：損失のある取引がないため、破産確率は0％です\n", ""},
      {{"stake", "history", "-", "60", "300", "50"}, "", 0, "取引0件：取引がないため、破産確率は求まりません\n", ""},
      {{"stake", "history", "-", "100", "300", "50"}, two, 1, "", "賭け率が不正です\n"},
      {{"stake", "history", "-", "5", "300", "301"}, two, 1, "", "破産条件が不正です\n"},
      {{"bet-rate", "history", "-", "300", "50", "1"}, "1\n-2\n", 1, "", "期待値が正でないため、どの賭け率でも破産確率は100％です\n"},
      {{"bet-rate", "history", "-", "300", "50", "1"}, "1\n0.5\n", 1, "", "損失のある取引がないため、どの賭け率でも破産確率は0％です\n"},
      {{"bet-rate", "history", "-", "300", "50", "0"}, two, 1, "", "目標の破産確率が不正です\n"},
      {{"bet-rate", "history", "-", "300", "50", "1", "--unit", "円"}, two, 64, "",
       "tovek-calc: bet-rate history takes no option --unit\nTry 'tovek-calc --help'.\n"},
  };
  ExpectRuns(table);
}

}  // namespace
