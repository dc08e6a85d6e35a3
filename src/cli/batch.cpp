// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/parallel.h"
#include "cli/request.h"

namespace tovek::cli {
namespace {

// The fields of a line; views into it.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return;
    line.remove_prefix(tab + 1);
  }
}

std::string_view KindName(ResultKind kind) {
  switch (kind) {
    case ResultKind::Bounds: return "bounds";
    case ResultKind::Answer: return "answer";
    case ResultKind::Refusal: return "refusal";
    case ResultKind::Error: return "error";
    case ResultKind::Usage: return "usage";
  }
  return "error";
}

// A blank line, or a comment: passed through, so the output stays line for
// line with the input.
bool PassesThrough(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// "--name=value" fields set the line's own options; the rest is the request.
CalculationResult AnswerFields(std::vector<std::string_view>& fields, RequestOptions options) {
  std::vector<std::string_view> request;
  for (const std::string_view field : fields) {
    if (!IsOption(field)) {
      request.push_back(field);
      continue;
    }
    const OptionUse use = TakeOption(field, std::nullopt, options);
    if (!use.wrong.empty()) return WrongUsage(use.wrong);
  }
  if (request.empty()) return WrongUsage("the line has options but no request");
  if (request.size() == 1 && request[0].find(' ') != std::string_view::npos) {
    return WrongUsage("the fields are separated by spaces; separate them by tabs");
  }
  return AnswerRequest(request, options, Source::BatchLine);
}

// The answer line of one input line, without its line break.
std::string AnswerLine(std::string_view text, const RequestOptions& options) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (PassesThrough(text)) return std::string(text);
  std::vector<std::string_view> fields;
  SplitFields(text, fields);
  const CalculationResult result = AnswerFields(fields, options);
  if (options.json) return result.Json();
  std::string line(KindName(result.kind));
  line += '\t';
  line += result.text;
  return line;
}

}  // namespace

namespace {

// Up to kChunk lines into `lines`; stops early when the input has nothing
// more ready. True when it stopped so, and the producer may be waiting for
// the answers before it sends more.
bool ReadChunk(std::istream& in, std::vector<std::string>& lines, bool& first) {
  // Editors on Windows put one before a UTF-8 text, Japanese ones above all.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  constexpr std::size_t kChunk = 16384;
  lines.clear();
  std::string line;
  while (lines.size() < kChunk && std::getline(in, line)) {
    if (first && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    first = false;
    lines.push_back(std::move(line));
    if (in.rdbuf()->in_avail() <= 0) return true;
  }
  return in.rdbuf()->in_avail() <= 0;
}

void Write(std::ostream& out, const std::vector<std::string>& answers) {
  for (const std::string& answer : answers) out << answer << '\n';
}

}  // namespace

bool RunBatch(std::istream& in, std::ostream& out, const RequestOptions& options) {
  // Lines are answered a chunk at a time on every thread and written in
  // order; two chunks at most are held, so memory stays bounded on an
  // endless input. While the helper threads answer one chunk, this thread
  // writes the answers before it and reads the next, then joins in. A chunk
  // that ends because the input ran dry is answered and flushed at once, so
  // a producer gets each answer before it sends its next line.
  std::vector<std::string> lines[2];
  std::vector<std::string> answers[2];
  bool first = true;
  bool ran_dry = ReadChunk(in, lines[0], first);
  int current = 0;
  bool unwritten = false;  // answers[1 - current] are still to be written
  while (!lines[current].empty()) {
    std::vector<std::string>& now = answers[current];
    now.resize(lines[current].size());
    auto answer = [&, c = current](std::size_t i) { now[i] = AnswerLine(lines[c][i], options); };
    ParallelRun<decltype(answer)> run(lines[current].size(), options.jobs, answer);
    if (unwritten) Write(out, answers[1 - current]);
    unwritten = false;
    const int next = 1 - current;
    if (ran_dry) {
      run.End();
      Write(out, now);
      out.flush();
      ran_dry = ReadChunk(in, lines[next], first);
    } else {
      ran_dry = ReadChunk(in, lines[next], first);
      run.End();
      unwritten = true;
    }
    current = next;
  }
  if (unwritten) Write(out, answers[1 - current]);
  out.flush();
  return !in.bad();
}

}  // namespace tovek::cli
