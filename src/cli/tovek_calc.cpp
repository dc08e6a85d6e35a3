// SPDX-License-Identifier: MIT
// tovek-calc: the ruin calculation of the window, for scripts and sweeps.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/command.h"
#include "cli/request.h"
#include "cli/sweep.h"
#include "cli/sweep_chart_request.h"
#include "ruin/decimal_separator.h"
#include "version.h"

namespace {

// Exit codes: the outcome of the calculation, then the usual sysexits.
constexpr int kExitSuccess = 0;
constexpr int kExitRefusal = 1;
constexpr int kExitError = 2;
constexpr int kExitUsage = 64;
constexpr int kExitInputOutputFailed = 74;

constexpr std::string_view kUsage =
    "usage: tovek-calc fixed-amount WIN_RATE WIN_AMOUNT LOSS_AMOUNT CAPITAL\n"
    "       tovek-calc fixed-ratio WIN_RATE RATIO BET_RATE CAPITAL THRESHOLD\n"
    "       tovek-calc capital fixed-amount WIN_RATE WIN_AMOUNT LOSS_AMOUNT TARGET\n"
    "       tovek-calc capital fixed-ratio WIN_RATE RATIO BET_RATE THRESHOLD TARGET\n"
    "       tovek-calc bet-rate WIN_RATE RATIO CAPITAL THRESHOLD TARGET\n"
    "       tovek-calc kelly WIN_RATE RATIO CAPITAL THRESHOLD\n"
    "       tovek-calc doubt [--win-rate] [--confidence C] MODEL BETS WINS ENTRIES...\n"
    "       tovek-calc within HORIZON|ever MODEL ENTRIES... [--paths M] [--seed S]\n"
    "                  [--jobs N] [--budget B]\n"
    "       tovek-calc sweep MODEL ENTRIES... [--plot FILE.svg|FILE.png] [--target T]\n"
    "       tovek-calc --batch [--json] [--jobs N] [options]\n"
    "       tovek-calc --help | --version\n"
    "Any form takes --json for one JSON object instead of the sentence.\n";

constexpr std::string_view kHelp =
    "Estimates the probability of ruin of someone who repeats the same bet, as the\n"
    "tovek window does, and prints the bracket, such as 0.020％＜破産確率≦0.030％.\n"
    "\n"
    "  fixed-amount   every bet wins WIN_AMOUNT or loses LOSS_AMOUNT (万円) with\n"
    "                 the win rate in ％, from CAPITAL; ruin is losing it all\n"
    "  fixed-ratio    every bet stakes BET_RATE ％ of the capital and a win pays\n"
    "                 RATIO times the stake; ruin is falling to THRESHOLD\n"
    "  capital        the smallest capital whose upper bound is at most TARGET ％,\n"
    "                 shown rounded up\n"
    "  bet-rate       the largest bet rate of fixed-ratio whose upper bound is at\n"
    "                 most TARGET ％ (and every smaller one), shown rounded down\n"
    "  kelly          the growth-optimal bet rate 100·(p − (1 − p)/RATIO), with the\n"
    "                 brackets at it and at half of it\n"
    "  doubt          WINS of BETS measured (--win-rate: WINS is a rate in ％): the\n"
    "                 exact Clopper–Pearson interval at --confidence (95) ％, the ruin\n"
    "                 bracket across it, and the bets it takes to trust the edge;\n"
    "                 ENTRIES are the page's entries after the win rate\n"
    "  within         ruin within HORIZON bets, or ever, by Monte Carlo: --paths\n"
    "                 (1000000), --seed (20261222), --jobs (every core), --budget\n"
    "                 (100000 steps a path, for ever); the same seed gives the same\n"
    "                 answer on any number of threads\n"
    "  sweep          one of the page's entries written FROM:TO:STEP or\n"
    "                 FROM:TO:logN: the page's answer at each value, as a TSV table\n"
    "                 (value, kind, lower, upper, text) or JSON lines; --plot draws\n"
    "                 the bracket as a band on a logarithmic ruin axis, with a line\n"
    "                 at --target ％ and the planning answers marked\n"
    "  --batch        reads lines of a request and its entries separated by tabs\n"
    "                 (options as --name=value fields), and answers each with\n"
    "                 bounds, answer, refusal, error or usage, a tab and the text,\n"
    "                 or with JSON lines under --json; blank lines and # comments\n"
    "                 come back as they are, so the answers stay line for line;\n"
    "                 --batch and sweep use every core (--jobs N), in input order\n"
    "\n"
    "Entries are read as the window reads them, with the decimal separator of the\n"
    "user's regional settings (LC_NUMERIC): scripts that write \".\" should run with\n"
    "LC_NUMERIC=C. JSON numbers always use \".\". A text that is not a number is\n"
    "named byte for byte in its error, so input that is not UTF-8 gives an error\n"
    "line that is not either (in JSON such a byte becomes U+FFFD).\n"
    "\n"
    "Exit status: 0 an answer, 1 refusal or impossible question (stderr), 2\n"
    "conversion or arithmetic error (stderr), 64 wrong usage, 74 the input could\n"
    "not be read or the output could not be written. In --batch every line is\n"
    "answered and the status is 0. See tovek-calc(1).\n";

int Finish(int code) {
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "tovek-calc: cannot write the result\n";
    return kExitInputOutputFailed;
  }
  return code;
}

// What is wrong, then where to read more.
int Usage(std::string_view reason) {
  std::cerr << "tovek-calc: " << reason << "\nTry 'tovek-calc --help'.\n";
  return kExitUsage;
}

// An option that takes nothing after it.
int UsageOfBareOption(std::string_view option, std::size_t extra) {
  return Usage(std::string(option) + " takes no arguments, got " + std::to_string(extra));
}


// A sweep writes its rows, refusals and errors among them, and succeeds.
int RunSweepCommand(const std::vector<std::string_view>& request,
                    const tovek::cli::RequestOptions& options) {
  const auto parsed = tovek::cli::ParseSweep(request);
  if (const auto* wrong = std::get_if<tovek::cli::CalculationResult>(&parsed)) {
    return Usage(wrong->text);
  }
  const tovek::cli::Sweep& sweep = std::get<tovek::cli::Sweep>(parsed);
  const std::vector<tovek::cli::SweepRow> rows = tovek::cli::RunSweep(sweep, options.jobs);
  if (!options.json) std::cout << "value\tkind\tlower\tupper\ttext\n";
  for (const tovek::cli::SweepRow& row : rows) {
    std::cout << (options.json ? tovek::cli::SweepJson(row) : tovek::cli::SweepTsv(row)) << '\n';
  }
  if (!options.plot.empty()) {
    const std::string failed = tovek::cli::DrawSweepChart(sweep, rows, options);
    if (!failed.empty()) {
      std::cout.flush();
      std::cerr << "tovek-calc: cannot draw the chart: " << failed << '\n';
      return kExitInputOutputFailed;
    }
  }
  return Finish(kExitSuccess);
}

int Print(const tovek::cli::CalculationResult& result, bool json) {
  using tovek::cli::ResultKind;
  if (result.kind == ResultKind::Usage) return Usage(result.text);
  const int code = result.kind == ResultKind::Refusal ? kExitRefusal
                   : result.kind == ResultKind::Error ? kExitError
                                                      : kExitSuccess;
  if (json) {
    std::cout << result.Json() << '\n';
  } else if (code == kExitSuccess) {
    std::cout << result.text << '\n';
  } else {
    std::cerr << result.text << '\n';
  }
  return Finish(code);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  tovek::ReadDecimalSeparator();

  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // --help, --version and --batch stand for the whole call; every other
  // "--" argument is an option, and the rest is the request.
  std::optional<std::string_view> mode;
  std::size_t extra = 0;  // arguments besides the mode
  std::vector<std::string_view> request;
  tovek::cli::RequestOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (!mode && (a == "--help" || a == "-h" || a == "--version" || a == "--batch")) {
      mode = a;
      continue;
    }
    if (tovek::cli::IsOption(a)) {
      const std::optional<std::string_view> next =
          i + 1 < args.size() ? std::optional(args[i + 1]) : std::nullopt;
      const tovek::cli::OptionUse use = tovek::cli::TakeOption(a, next, options);
      if (!use.wrong.empty()) return Usage(use.wrong);
      i += static_cast<std::size_t>(use.used - 1);
      if (mode && *mode != "--batch") ++extra;
      continue;
    }
    request.push_back(a);
    if (mode) ++extra;
  }

  if (mode == "--help" || mode == "-h") {
    if (extra != 0) return UsageOfBareOption(*mode, extra);
    std::cout << kUsage << '\n' << kHelp;
    return Finish(kExitSuccess);
  }
  if (mode == "--version") {
    if (extra != 0) return UsageOfBareOption(*mode, extra);
    std::cout << "tovek-calc " TOVEK_VERSION "\n";
    return Finish(kExitSuccess);
  }
  if (mode == "--batch") {
    if (!request.empty()) return UsageOfBareOption(*mode, request.size());
    // The batch flushes for itself when its input runs dry; the tie would
    // flush before every line.
    std::cin.tie(nullptr);
    if (!tovek::cli::RunBatch(std::cin, std::cout, options)) {
      std::cout.flush();
      std::cerr << "tovek-calc: cannot read the input\n";
      return kExitInputOutputFailed;
    }
    return Finish(kExitSuccess);
  }
  if (request.empty()) {
    return Usage("no command given; expected " + std::string(tovek::cli::kCommandList) +
                 ", sweep, --batch, --help or --version");
  }
  if (request[0] == "sweep") return RunSweepCommand(request, options);
  return Print(tovek::cli::AnswerRequest(request, options, tovek::cli::Source::Arguments),
               options.json);
}
