// SPDX-License-Identifier: MIT
// The entry point of the renderer: each answer goes to its family's
// sentence and JSON object.
#include "render/render.h"

#include <variant>

#include "render/answer_json.h"
#include "render/history_render.h"
#include "render/json_writer.h"
#include "render/page_render.h"
#include "render/planning_render.h"
#include "render/sweep_render.h"
#include "render/time_render.h"
#include "ruin/ruin_text.h"

namespace tovek::render {
namespace {

using namespace questions;

// Sends each answer to the AnswerSentence or AnswerJson overload of its type through std::visit,
// and builds the rows of batches, sweeps and curves on top of those. Overloaded joins several
// lambdas into one visitor for KindName. The TSV writers separate fields by tabs in the order of
// the headers declared beside them, and the JSON writers give one object for each row.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// clang before 17 deduces no aggregate's arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

std::string_view KindName(const Answer& answer) {
  // A lambda for an exact type wins over the generic one, so four types have their own kind and
  // the rest are "answer". All of them return a literal, which the returned view can refer to
  // after the visit ends.
  return std::visit(Overloaded{
                        [](const BracketAnswer&) { return "bounds"; },
                        [](const RefusalAnswer&) { return "refusal"; },
                        [](const ErrorAnswer&) { return "error"; },
                        [](const UsageAnswer&) { return "usage"; },
                        [](const auto&) { return "answer"; },
                    },
                    answer);
}

// An answer without its family's overload does not compile: there is no
// fallback to forget.
std::string Sentence(const Answer& answer) {
  return std::visit([](const auto& a) { return AnswerSentence(a); }, answer);
}

std::string Json(const Answer& answer) {
  return std::visit([](const auto& a) { return AnswerJson(a); }, answer);
}

std::string BatchRow(const Answer& answer) {
  std::string row(KindName(answer));
  row += '\t';
  row += Sentence(answer);
  return row;
}

std::string BlankJson() { return JsonObject().String("kind", "blank").Text(); }

std::string CommentJson(std::string_view line) {
  return JsonObject().String("kind", "comment").String("text", line).Text();
}

std::string SweepTsv(const SweepRow& row) {
  // The pointer is null unless the row holds a bracket. The tabs are written either way, so a
  // refusal has empty lower and upper columns and its text stays in the fifth.
  const auto* bracket = std::get_if<BracketAnswer>(&row.answer);
  std::string line = row.value;
  line += '\t';
  line += KindName(row.answer);
  line += '\t';
  if (bracket) line += JsonNumber(bracket->bounds.Lower);
  line += '\t';
  if (bracket) line += JsonNumber(bracket->bounds.Upper);
  line += '\t';
  line += Sentence(row.answer);
  return line;
}

std::string SweepJson(const SweepRow& row) {
  // Dropping the "{" of the answer's object lets the value become its first member: value 60 turns
  // {"kind":"bounds",...} into {"value":60,"kind":"bounds",...}. The value is written without
  // quotes, so it must be a valid JSON number.
  return "{\"value\":" + row.value + "," + Json(row.answer).substr(1);
}

std::string CurveTsv(const planning::CurvePoint& point) {
  std::string line = std::to_string(point.bets);
  line += '\t';
  // The bounds keep all their digits and "." for scripts; the rounded bracket for reading is the
  // last column.
  line += JsonNumber(point.lower);
  line += '\t';
  line += JsonNumber(point.upper);
  line += '\t';
  line += BuildRuinText(point.lower, point.upper);
  return line;
}

std::string CurveJson(const planning::CurvePoint& point) {
  JsonObject json;
  json.Whole("bets", point.bets);
  return BracketFields(json, {point.lower, point.upper}).Text();
}

}  // namespace tovek::render
