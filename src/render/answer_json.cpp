// SPDX-License-Identifier: MIT
#include "render/answer_json.h"

#include "render/number_text.h"

namespace tovek::render {

// Builds the JSON members that several families of answers share: Question begins a new object,
// and the field functions append to the caller's object and return it, so that calls can be
// chained.
JsonObject Question(std::string_view question) {
  JsonObject json;
  json.String("kind", "answer").String("question", question);
  return json;
}

JsonObject& BracketFields(JsonObject& json, const RuinBounds& b) {
  return json.Number("lower", b.Lower).Number("upper", b.Upper).String("text", Bracket(b));
}

JsonObject& EstimateFields(JsonObject& json, const planning::Estimate& e) {
  return json.Number("estimate", ScaledPercent(e.value))
      .Number("interval_lower", ScaledPercent(e.lower))
      .Number("interval_upper", ScaledPercent(e.upper));
}

}  // namespace tovek::render
