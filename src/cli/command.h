// SPDX-License-Identifier: MIT
// One calculation of the command-line front: a model name and its entry
// texts in, the sentence, a refusal or an error message out.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovek::cli {

enum class Model { FixedAmount, FixedRatio };

// "fixed-amount" or "fixed-ratio"; nothing for any other name.
std::optional<Model> ModelFromName(std::string_view name);
std::string_view ModelName(Model model);

// 4 for fixed-amount, 5 for fixed-ratio.
std::size_t EntryCount(Model model);

enum class ResultKind { Bounds, Refusal, Error };

struct CalculationResult {
  ResultKind kind;
  // The result sentence, the refusal message, or the error message as the
  // window's error box shows it (with its full stop).
  std::string text;
};

// `entries` must hold EntryCount(model) texts, in the order of the usage line.
CalculationResult RunCalculation(Model model, std::span<const std::string_view> entries);

}  // namespace tovek::cli
