// SPDX-License-Identifier: MIT
// tovek-calc: the ruin calculation of the window, for scripts and sweeps.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/command.h"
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
    "       tovek-calc --batch\n"
    "       tovek-calc --help | --version\n";

constexpr std::string_view kHelp =
    "Estimates the probability of ruin of someone who repeats the same bet, as the\n"
    "tovek window does, and prints the bracket, such as 0.020％＜破産確率≦0.030％.\n"
    "\n"
    "  fixed-amount   every bet wins WIN_AMOUNT or loses LOSS_AMOUNT (万円) with\n"
    "                 the win rate in ％, from CAPITAL; ruin is losing it all\n"
    "  fixed-ratio    every bet stakes BET_RATE ％ of the capital and a win pays\n"
    "                 RATIO times the stake; ruin is falling to THRESHOLD\n"
    "  --batch        reads lines of a model name and its entries separated by\n"
    "                 tabs, and answers each with bounds, refusal, error or usage,\n"
    "                 a tab and the text; blank lines and # comments come back as\n"
    "                 they are, so the answers stay line for line with the input\n"
    "\n"
    "Entries are read as the window reads them, with the decimal separator of the\n"
    "user's regional settings (LC_NUMERIC): scripts that write \".\" should run with\n"
    "LC_NUMERIC=C. A text that is not a number is named byte for byte in its\n"
    "error, so input that is not UTF-8 gives an error line that is not either.\n"
    "\n"
    "Exit status: 0 an answer, 1 refusal (stderr), 2 conversion or arithmetic\n"
    "error (stderr), 64 wrong usage, 74 the input could not be read or the output\n"
    "could not be written. In --batch every line is answered and the status is 0.\n"
    "See tovek-calc(1).\n";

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

int UnknownCommand(std::string_view command) {
  if (command.starts_with('-')) return Usage("unknown option '" + std::string(command) + "'");
  return Usage("unknown command '" + std::string(command) +
               "'; expected fixed-amount, fixed-ratio, --batch, --help or --version");
}

int RunOne(tovek::cli::Model model, const std::vector<std::string_view>& entries) {
  using tovek::cli::ResultKind;
  const tovek::cli::CalculationResult result = tovek::cli::RunCalculation(model, entries);
  switch (result.kind) {
    case ResultKind::Bounds:
      std::cout << result.text << '\n';
      return Finish(kExitSuccess);
    case ResultKind::Refusal:
      std::cerr << result.text << '\n';
      return Finish(kExitRefusal);
    case ResultKind::Error:
      std::cerr << result.text << '\n';
      return Finish(kExitError);
  }
  return kExitError;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  tovek::ReadDecimalSeparator();

  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.empty()) {
    return Usage("no command given; expected fixed-amount, fixed-ratio, --batch, --help or --version");
  }
  const std::string_view command = args[0];
  const std::size_t rest = args.size() - 1;

  if (command == "--help" || command == "-h") {
    if (rest != 0) return UsageOfBareOption(command, rest);
    std::cout << kUsage << '\n' << kHelp;
    return Finish(kExitSuccess);
  }
  if (command == "--version") {
    if (rest != 0) return UsageOfBareOption(command, rest);
    std::cout << "tovek-calc " TOVEK_VERSION "\n";
    return Finish(kExitSuccess);
  }
  if (command == "--batch") {
    if (rest != 0) return UsageOfBareOption(command, rest);
    // The batch flushes for itself when its input runs dry; the tie would
    // flush before every line.
    std::cin.tie(nullptr);
    if (!tovek::cli::RunBatch(std::cin, std::cout)) {
      std::cout.flush();
      std::cerr << "tovek-calc: cannot read the input\n";
      return kExitInputOutputFailed;
    }
    return Finish(kExitSuccess);
  }

  const std::optional<tovek::cli::Model> model = tovek::cli::ModelFromName(command);
  if (!model) return UnknownCommand(command);
  if (rest != tovek::cli::EntryCount(*model)) {
    return Usage(std::string(command) + " takes " + std::to_string(tovek::cli::EntryCount(*model)) +
                 " entries, got " + std::to_string(rest));
  }
  return RunOne(*model, {args.begin() + 1, args.end()});
}
