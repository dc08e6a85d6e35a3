// SPDX-License-Identifier: MIT
// tovek-calc: the ruin calculation of the window, for scripts and sweeps.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/chart_request.h"
#include "cli/command_line.h"
#include "cli/completion.h"
#include "cli/exit_status.h"
#include "cli/help_text.h"
#include "cli/history_files.h"
#include "cli/thread_pool.h"
#include "questions/answer_request.h"
#include "questions/sweep.h"
#include "render/render.h"
#include "questions/region_separator.h"
#include "version.h"

namespace {

using namespace tovek;
using questions::Answer;

using cli::kExitError;
using cli::kExitInputOutputFailed;
using cli::kExitRefusal;
using cli::kExitSuccess;
using cli::kExitUsage;

// A message that could not be written is a failure too, on either stream.
int Finish(int code) {
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "tovek-calc: cannot write the result: " << std::strerror(errno) << '\n';
    return kExitInputOutputFailed;
  }
  std::cerr.flush();
  return std::cerr ? code : kExitInputOutputFailed;
}

int ExitCodeOf(const Answer& answer) {
  if (std::holds_alternative<questions::UsageAnswer>(answer)) return kExitUsage;
  if (std::holds_alternative<questions::RefusalAnswer>(answer)) return kExitRefusal;
  if (const auto* error = std::get_if<questions::ErrorAnswer>(&answer)) {
    return error->input_failed ? kExitInputOutputFailed : kExitError;
  }
  return kExitSuccess;
}

// Under --json one object on stdout, whatever the answer; otherwise the
// sentence on stdout, or the refusal, the error or what is wrong on stderr.
int Print(const Answer& answer, bool json) {
  const int code = ExitCodeOf(answer);
  if (json) {
    std::cout << render::Json(answer) << '\n';
  } else if (code == kExitSuccess) {
    std::cout << render::Sentence(answer) << '\n';
  } else if (code == kExitUsage) {
    std::cerr << "tovek-calc: " << render::Sentence(answer) << "\nTry 'tovek-calc --help'.\n";
  } else {
    std::cerr << render::Sentence(answer) << '\n';
    const auto* error = std::get_if<questions::ErrorAnswer>(&answer);
    if (error != nullptr && !error->hint.empty()) std::cerr << "tovek-calc: " << error->hint << '\n';
  }
  return Finish(code);
}

int CannotWrite(const std::string& reason) {
  std::cout.flush();
  std::cerr << "tovek-calc: " << reason << '\n';
  return kExitInputOutputFailed;
}

// A chart that cannot be written: under --json an error object on stdout,
// as every other outcome is, with the same status.
int CannotWriteChart(const std::string& reason, bool json) {
  if (!json) return CannotWrite(reason);
  std::cout << render::Json(questions::ErrorAnswer{reason, {}}) << '\n';
  return Finish(kExitInputOutputFailed);
}

// A sweep writes its rows, refusals and errors among them, and succeeds.
// Its chart's target and file are checked before the first row.
int RunSweepCommand(const questions::Request& request, bool json, cli::ThreadPool& pool) {
  const auto planned = questions::PlanSweep(request);
  if (const auto* wrong = std::get_if<Answer>(&planned)) return Print(*wrong, json);
  const questions::SweepPlan& plan = std::get<questions::SweepPlan>(planned);
  const cli::ChartCheck check = cli::CheckChart(request);
  if (check.answer) return Print(*check.answer, json);
  if (!check.cannot_write.empty()) return CannotWriteChart(check.cannot_write, json);

  // The rows stream a block at a time: each block is answered on the pool,
  // written and flushed, and left to the chart's points.
  constexpr std::size_t kBlock = 4096;
  cli::SweepChartPoints chart(plan.points);
  if (!json) std::cout << render::kSweepTsvHeader << '\n';
  std::vector<questions::SweepRow> rows;
  for (std::size_t first = 0; first < plan.points; first += kBlock) {
    rows.assign(std::min(kBlock, plan.points - first), {});
    pool.ForEach(rows.size(), [&](std::size_t i) { rows[i] = questions::SweepRowAt(plan, first + i); });
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::cout << (json ? render::SweepJson(rows[i]) : render::SweepTsv(rows[i])) << '\n';
      chart.Add(first + i, rows[i]);
    }
    std::cout.flush();
    if (!std::cout) return Finish(kExitSuccess);  // says why, and fails
  }
  if (!request.options.plot.empty()) {
    const std::string failed = cli::DrawSweepChart(plan, chart, request, pool);
    if (!failed.empty()) return CannotWriteChart("cannot draw the chart: " + failed, json);
  }
  return Finish(kExitSuccess);
}

// The table a form writes before its answer: a curve's points, then its
// answer after "# " or as the last JSON object.
void WriteTable(const Answer& answer, bool json) {
  const auto* curve = std::get_if<questions::CurveAnswer>(&answer);
  if (curve == nullptr) return;
  if (!json) std::cout << render::kCurveTsvHeader << '\n';
  for (const auto& point : curve->points) {
    std::cout << (json ? render::CurveJson(point) : render::CurveTsv(point)) << '\n';
  }
  if (!json) std::cout << "# ";
}

// A request's answer, after its table if its form writes one, then its
// chart, whose options and file are checked before any work.
int RunAnswerCommand(const questions::Request& request, bool json, cli::ThreadPool& pool) {
  const cli::ChartCheck check = cli::CheckChart(request);
  if (check.answer) return Print(*check.answer, json);
  if (!check.cannot_write.empty()) return CannotWriteChart(check.cannot_write, json);
  const Answer answer = questions::AnswerRequest(request, pool);
  if (request.form->output == questions::FormOutput::TableThenAnswer) WriteTable(answer, json);
  const int code = Print(answer, json);
  if (!request.options.plot.empty()) {
    const std::string failed = cli::DrawChart(answer, request);
    if (!failed.empty()) return CannotWriteChart("cannot draw the chart: " + failed, json);
  }
  return code;
}

int Complete(const std::vector<std::string_view>& words) {
  if (words.empty()) return Finish(kExitSuccess);
  const std::span<const std::string_view> all(words);
  for (const std::string& word : cli::CompletionsFor(all.first(all.size() - 1), all.back())) {
    std::cout << word << '\n';
  }
  return Finish(kExitSuccess);
}

int Run(const std::vector<std::string_view>& args) {
  const auto read = cli::ReadCommandLine(args);
  if (const auto* usage = std::get_if<questions::UsageAnswer>(&read)) {
    const bool json = std::ranges::find(args, std::string_view("--json")) != args.end();
    return Print(*usage, json);
  }
  const cli::CommandLine& line = std::get<cli::CommandLine>(read);
  switch (line.mode) {
    case cli::Mode::Help:
      std::cout << cli::UsageText() << '\n' << cli::HelpText();
      return Finish(kExitSuccess);
    case cli::Mode::Version:
      std::cout << "tovek-calc " TOVEK_VERSION "\n";
      return Finish(kExitSuccess);
    case cli::Mode::Complete:
      return Complete(line.words);
    case cli::Mode::Batch: {
      if (const auto wrong = cli::CheckBatchOptions(line)) return Print(*wrong, line.json);
      questions::OptionValues values;
      for (const questions::GivenOption& given : line.options) {
        if (auto wrong = questions::SetOption(*given.described, given.value, values)) {
          return Print(questions::UsageAnswer{*wrong}, line.json);
        }
      }
      cli::ThreadPool pool(values.jobs.value_or(0));
      // The batch flushes for itself when its input runs dry; the tie would
      // flush before every line.
      std::cin.tie(nullptr);
      const cli::BatchOutcome outcome = cli::RunBatch(std::cin, std::cout, line.json, pool);
      if (outcome.read_failed) return CannotWrite("cannot read the input: " + outcome.reason);
      if (outcome.write_failed) return CannotWrite("cannot write the result: " + outcome.reason);
      return Finish(kExitSuccess);
    }
    case cli::Mode::Request: break;
  }
  auto matched = questions::MatchRequest(line.words, line.options, questions::Source::Arguments);
  if (const auto* usage = std::get_if<questions::UsageAnswer>(&matched)) return Print(*usage, line.json);
  questions::Request& request = std::get<questions::Request>(matched);
  request.history_source = &cli::ProgramHistoryFiles();
  cli::ThreadPool pool(request.options.jobs.value_or(0));
  if (request.form->output == questions::FormOutput::Rows) return RunSweepCommand(request, line.json, pool);
  return RunAnswerCommand(request, line.json, pool);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // At a file size limit a write fails with EFBIG, rather than the signal
  // ending tovek-calc with a chart's temporary left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  questions::ReadRegionsDecimalSeparator();
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    return Run(args);
  } catch (const std::exception& e) {  // memory, most likely; never an abort
    std::cout.flush();
    std::cerr << "tovek-calc: " << e.what() << '\n';
    return kExitError;
  }
}
