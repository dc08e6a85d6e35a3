// SPDX-License-Identifier: MIT
#include "cli/command.h"

#include "ruin/error_text.h"
#include "ruin/errors.h"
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
  return model == Model::FixedAmount ? "fixed-amount" : "fixed-ratio";
}

std::size_t EntryCount(Model model) { return model == Model::FixedAmount ? 4 : 5; }

namespace {

RuinOutcome Calculate(Model model, std::span<const std::string_view> e) {
  if (model == Model::FixedAmount) return CalcFixedAmount(e[0], e[1], e[2], e[3]);
  return CalcFixedRatio(e[0], e[1], e[2], e[3], e[4]);
}

}  // namespace

CalculationResult RunCalculation(Model model, std::span<const std::string_view> entries) {
  try {
    const RuinOutcome outcome = Calculate(model, entries);
    if (outcome.IsRefusal()) return {ResultKind::Refusal, std::string(outcome.RefusalMessage())};
    const RuinBounds& b = outcome.Bounds();
    return {ResultKind::Bounds, BuildRuinText(b.Lower, b.Upper)};
  } catch (const Exception& e) {  // a conversion or an arithmetic error
    return {ResultKind::Error, ErrorBoxText(e.Message())};
  }
}

}  // namespace tovek::cli
