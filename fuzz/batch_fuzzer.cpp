// SPDX-License-Identifier: MIT
// Any bytes as a batch input, with every request and option: every line
// is answered, in order, one answer line for each input line, and under
// --json each answer is one object that a strict parser reads (no inf, no
// nan). The first byte chooses JSON.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cli/batch.h"
#include "questions/description.h"
#include "support/strict_json.h"

namespace {

// Simulations and the exact computations are bounded, but the bounds are
// minutes: each line whose command takes --work is answered with little
// work, or with few paths and a short budget, given last so that they win.
std::string WithShortSimulations(std::string_view input) {
  std::string out;
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = input.size();
    std::string line(input.substr(start, end - start));
    // A line of a history names a file: the fuzzer reads none, so such a
    // line stands as a comment, keeping the output line for line.
    if (("\t" + line + "\t").find("\thistory\t") != std::string::npos) line.insert(0, "#");
    const std::string_view command = std::string_view(line).substr(0, line.find('\t'));
    if (tovek::questions::CommandTakesOption(command, "work")) {
      const bool cr = !line.empty() && line.back() == '\r';
      if (cr) line.pop_back();
      // A simulation without a budget of bets per path (drawdown's) runs
      // every path to the horizon: answer it exactly instead.
      const bool budgeted = tovek::questions::CommandTakesOption(command, "budget");
      for (std::size_t at; !budgeted && (at = line.find("\t--monte-carlo")) != std::string::npos;) line.erase(at, 14);
      line += line.find("\t--monte-carlo") != std::string::npos ? "\t--paths=64\t--budget=64" : "\t--work=100000";
      if (cr) line += '\r';
    }
    out += line;
    if (!last) out += '\n';
    start = end + 1;
  }
  return out;
}

std::size_t Lines(const std::string& text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines;
}

void Check(bool property) {
  if (!property) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool json = (data[0] & 1) != 0;
  const std::string input = WithShortSimulations(
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::istringstream in(input);
  std::ostringstream out;
  tovek::cli::ThreadPool pool(2);
  const tovek::cli::BatchOutcome outcome = tovek::cli::RunBatch(in, out, json, pool);
  Check(!outcome.read_failed);
  const std::string answers = out.str();
  // A leading byte-order mark is dropped from the first line, never a line.
  Check(Lines(answers) == Lines(input));
  if (json) {
    std::size_t start = 0;
    while (start < answers.size()) {
      const std::size_t end = answers.find('\n', start);
      Check(end != std::string::npos && end > start);
      Check(answers[start] == '{' && answers[end - 1] == '}');
      Check(tovek::test::StrictJson::Check(std::string_view(answers).substr(start, end - start)).empty());
      start = end + 1;
    }
  }
  return 0;
}
