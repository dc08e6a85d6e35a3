// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "cli/command.h"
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

}  // namespace

bool RunBatch(std::istream& in, std::ostream& out, const RequestOptions& options) {
  // Editors on Windows put one before a UTF-8 text, Japanese ones above all.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::string line;
  std::vector<std::string_view> fields;
  bool first = true;
  while (std::getline(in, line)) {
    std::string_view text = line;
    if (first && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    first = false;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (PassesThrough(text)) {
      out << text << '\n';
    } else {
      SplitFields(text, fields);
      const CalculationResult result = AnswerFields(fields, options);
      if (options.json) {
        out << result.json << '\n';
      } else {
        out << KindName(result.kind) << '\t' << result.text << '\n';
      }
    }
    // Answer an interactive or piped producer without waiting for more of
    // its lines, but keep writes large while input is already waiting.
    if (in.rdbuf()->in_avail() <= 0) out.flush();
  }
  out.flush();
  return !in.bad();
}

}  // namespace tovek::cli
