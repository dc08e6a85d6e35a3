// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "cli/command.h"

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
    case ResultKind::Refusal: return "refusal";
    case ResultKind::Error: return "error";
  }
  return "error";
}

std::string Answer(std::string_view kind, std::string_view text) {
  std::string answer;
  answer.reserve(kind.size() + 1 + text.size());
  answer.append(kind);
  answer += '\t';
  answer.append(text);
  return answer;
}

// A line that holds nothing but blanks, or a comment: passed through, so the
// output stays line for line with the input.
bool PassesThrough(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

std::string AnswerFields(std::span<const std::string_view> fields) {
  const std::optional<Model> model = ModelFromName(fields[0]);
  if (!model && fields.size() == 1 && fields[0].find(' ') != std::string_view::npos) {
    return Answer("usage", "the fields are separated by spaces; separate them by tabs");
  }
  if (!model) return Answer("usage", "unknown model; expected fixed-amount or fixed-ratio");
  const std::size_t given = fields.size() - 1;
  if (given != EntryCount(*model)) {
    return Answer("usage", std::string(ModelName(*model)) + " takes " +
                               std::to_string(EntryCount(*model)) + " entries, the line has " +
                               std::to_string(given));
  }
  const CalculationResult result = RunCalculation(*model, fields.subspan(1));
  return Answer(KindName(result.kind), result.text);
}

}  // namespace

bool RunBatch(std::istream& in, std::ostream& out) {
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
      out << AnswerFields(fields) << '\n';
    }
    // Answer an interactive or piped producer without waiting for more of
    // its lines, but keep writes large while input is already waiting.
    if (in.rdbuf()->in_avail() <= 0) out.flush();
  }
  out.flush();
  return !in.bad();
}

}  // namespace tovek::cli
