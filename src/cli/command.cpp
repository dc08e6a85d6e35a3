// SPDX-License-Identifier: MIT
#include "cli/command.h"

#include "cli/json.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/ruin_text.h"

namespace tovek::cli {

std::optional<Model> ModelFromName(std::string_view name) {
  if (name == "fixed-amount") return Model::FixedAmount;
  if (name == "fixed-ratio") return Model::FixedRatio;
  return std::nullopt;
}

std::string_view ModelName(Model model) {
  // Any model but FixedAmount falls to the fixed-ratio side, here and in EntryCount and Calculate,
  // so a third model needs all three changed.
  return model == Model::FixedAmount ? "fixed-amount" : "fixed-ratio";
}

std::size_t EntryCount(Model model) { return model == Model::FixedAmount ? 4 : 5; }

RuinOutcome Calculate(Model model, std::span<const std::string_view> e) {
  // The span's indexes are not checked: the caller must already have matched its size to
  // EntryCount(model), 4 or 5.
  if (model == Model::FixedAmount) return CalcFixedAmount(e[0], e[1], e[2], e[3]);
  return CalcFixedRatio(e[0], e[1], e[2], e[3], e[4]);
}

CalculationResult Refused(std::string_view message) {
  return {ResultKind::Refusal, std::string(message), {}};
}

CalculationResult Failed(std::string_view error_message) {
  return {ResultKind::Error, std::string(error_message), {}};
}

CalculationResult WrongUsage(std::string_view reason) {
  return {ResultKind::Usage, std::string(reason), {}};
}

std::string CalculationResult::Json() const {
  const auto message = [this](std::string_view kind_name) {
    std::string json = "{\"kind\":\"";
    json += kind_name;
    json += "\",\"message\":";
    json += JsonString(text);
    json += '}';
    return json;
  };
  switch (kind) {
    case ResultKind::Bounds: {
      std::string json = "{\"kind\":\"bounds\",";
      json += BracketJsonFields(lower, upper);
      json += '}';
      return json;
    }
    // Returned as it stands, so it must already be a complete JSON object when the result is made.
    case ResultKind::Answer: return answer_json;
    case ResultKind::Refusal: return message("refusal");
    case ResultKind::Error: return message("error");
    case ResultKind::Usage: return message("usage");
  }
  return message("error");
}

// Gives the fields without braces, so that a caller can set others beside them, as Json() does
// with "kind".
std::string BracketJsonFields(Extended lower, Extended upper) {
  return "\"lower\":" + JsonNumber(lower) + ",\"upper\":" + JsonNumber(upper) +
         ",\"text\":" + JsonString(BuildRuinText(lower, upper));
}

CalculationResult ResultOf(const RuinOutcome& outcome) {
  if (outcome.IsRefusal()) return Refused(outcome.RefusalMessage());
  const RuinBounds& b = outcome.Bounds();
  // The values go by position: the empty one is answer_json, so reordering the struct's fields
  // would break this.
  return {ResultKind::Bounds, BuildRuinText(b.Lower, b.Upper), {}, b.Lower, b.Upper};
}

CalculationResult RunCalculation(Model model, std::span<const std::string_view> entries) {
  // ResultOf runs inside the lambda too, so an Exception raised while the sentence is built also
  // becomes an Error result; other exception types pass through to the caller.
  return CatchingErrors([&] { return ResultOf(Calculate(model, entries)); });
}

}  // namespace tovek::cli
