// SPDX-License-Identifier: MIT
// One calculation of the command-line front: a model name and its entry
// texts in, the sentence, a refusal or an error message out.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ruin/extended.h"
#include "ruin/ruin_outcome.h"

namespace tovek::cli {

enum class Model { FixedAmount, FixedRatio };

// "fixed-amount" or "fixed-ratio"; nothing for any other name.
std::optional<Model> ModelFromName(std::string_view name);
std::string_view ModelName(Model model);

// 4 for fixed-amount, 5 for fixed-ratio.
std::size_t EntryCount(Model model);

// A page's bracket, a planning question's answer, a refusal (or an
// impossible question), a conversion or arithmetic error, or wrong usage.
enum class ResultKind { Bounds, Answer, Refusal, Error, Usage };

struct CalculationResult {
  ResultKind kind;
  // The result sentence, the refusal message, the error message as the
  // window's error box shows it (with its full stop), or what is wrong.
  std::string text;
  // A planning answer's JSON object, made with the answer; the other kinds
  // make theirs only when asked, from the fields here.
  std::string answer_json;
  Extended lower = 0;  // a page's bracket
  Extended upper = 0;

  // The result as one JSON object, numbers with all their digits.
  std::string Json() const;
};

// A refusal, an error or wrong usage, with its JSON.
CalculationResult Refused(std::string_view message);
CalculationResult Failed(std::string_view error_message);
CalculationResult WrongUsage(std::string_view reason);

// Runs `answer` and turns a conversion or arithmetic error into its result.
template <typename Answer>
CalculationResult CatchingErrors(Answer answer);

// `entries` must hold EntryCount(model) texts, in the order of the usage line.
CalculationResult RunCalculation(Model model, std::span<const std::string_view> entries);

// The page's outcome for its entry texts; raises the page's errors.
RuinOutcome Calculate(Model model, std::span<const std::string_view> entries);

// A page's outcome as a result.
CalculationResult ResultOf(const RuinOutcome& outcome);

// "lower", "upper" and "text" of a bracket, for a JSON object.
std::string BracketJsonFields(Extended lower, Extended upper);

}  // namespace tovek::cli

#include "ruin/error_text.h"
#include "ruin/errors.h"

namespace tovek::cli {

template <typename Answer>
CalculationResult CatchingErrors(Answer answer) {
  try {
    return answer();
  } catch (const Exception& e) {  // a conversion or an arithmetic error
    return Failed(ErrorBoxText(e.Message()));
  }
}

}  // namespace tovek::cli
