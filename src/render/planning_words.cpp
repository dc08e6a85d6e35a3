// SPDX-License-Identifier: MIT
#include "render/planning_words.h"

#include <algorithm>
#include <span>

#include "questions/description.h"

namespace tovek::render {
namespace {

using questions::Model;

// Composes the note that the fixed amount is asked only for its capital, taking the page's name
// and labels from the description so that they agree with the page. LabelOf needs a name that is
// among that model's entries, since the entry found is read at once.
std::string_view LabelOf(Model model, std::string_view name) {
  const std::span<const questions::EntryWords> words = questions::PageEntries(model);
  return std::find_if(words.begin(), words.end(), [name](const questions::EntryWords& w) { return w.name == name; })
      ->label;
}

}  // namespace

std::string OnlyCapitalOfFixedAmount() {
  std::string text(questions::PageName(Model::FixedAmount));
  text += "には";
  // This label comes from the fixed ratio's page, the fixed amount having no such entry.
  text += LabelOf(Model::FixedRatio, "BET_RATE");
  text += "がないため、";
  text += LabelOf(Model::FixedAmount, "CAPITAL");
  text += "だけを答えます";
  return text;
}

}  // namespace tovek::render
