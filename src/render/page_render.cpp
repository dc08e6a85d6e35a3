// SPDX-License-Identifier: MIT
#include "render/page_render.h"

#include <string_view>

#include "render/answer_json.h"
#include "render/number_text.h"

namespace tovek::render {

using namespace questions;

namespace {

// Gives a bracket, a refusal, an error and a faulty request their sentence and their JSON object.
// The bracket is formatted from its bounds; the other three already carry their words, which are
// returned unchanged as the sentence and set beside their kind by MessageJson.
std::string MessageJson(std::string_view kind, std::string_view message) {
  return JsonObject().String("kind", kind).String("message", message).Text();
}

}  // namespace

std::string AnswerSentence(const BracketAnswer& a) { return Bracket(a.bounds); }

std::string AnswerJson(const BracketAnswer& a) {
  JsonObject json;
  // The kinds written in this namespace's objects have to match KindName, which labels the TSV
  // rows.
  json.String("kind", "bounds");
  return BracketFields(json, a.bounds).Text();
}

std::string AnswerSentence(const RefusalAnswer& a) { return a.message; }

std::string AnswerJson(const RefusalAnswer& a) { return MessageJson("refusal", a.message); }

std::string AnswerSentence(const ErrorAnswer& a) { return a.message; }

std::string AnswerJson(const ErrorAnswer& a) { return MessageJson("error", a.message); }

std::string AnswerSentence(const UsageAnswer& a) { return a.reason; }

std::string AnswerJson(const UsageAnswer& a) { return MessageJson("usage", a.reason); }

}  // namespace tovek::render
