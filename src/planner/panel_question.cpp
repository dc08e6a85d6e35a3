// SPDX-License-Identifier: MIT
#include "planner/panel_question.h"

#include <optional>

#include "planner/refused_inputs.h"
#include "questions/request.h"

namespace tovek::planner {
namespace {

using questions::Answer;

// The inputs come apart from `asked`, so that AskPanel can try others in their place while the
// entries and options stay the same.
Answer Asked(const questions::Form& form, const PanelAsked& asked, std::span<const std::string> inputs,
             const AnswerContext& context) {
  return CalcAnswer(PanelWords(form, asked.model, inputs, asked.entries), asked.options, context);
}

// The page is asked with the panel's options it takes: a history is read
// with its column and filter, or its page is refused where the panel's
// own input is.
bool PageAnswers(const PanelAsked& asked, const AnswerContext& context) {
  const std::string_view page = questions::ModelName(asked.model);
  std::vector<std::string_view> words{page};
  for (const std::string& entry : asked.entries) words.emplace_back(entry);
  PanelOptions options;
  for (const auto& option : asked.options) {
    // An option of the panel's question alone, unknown to the page's command, would otherwise get
    // the page refused for a reason that is not in its entries.
    if (questions::CommandTakesOption(page, option.first)) options.push_back(option);
  }
  return IsAnswer(CalcAnswer(words, options, context));
}

}  // namespace

const questions::Form* PanelForm(questions::Question question, questions::Model model) {
  for (const questions::Form& form : questions::Forms()) {
    if (form.question == question && form.model == model) return &form;
  }
  return nullptr;
}

std::optional<std::size_t> PageIndexOf(questions::Model model, std::string_view name) {
  const auto page = questions::PageEntries(model);
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i].name == name) return i;
  }
  return std::nullopt;
}

// One index runs through `inputs`, first over the lead and then over the entries the page lacks,
// so their order must be that of PanelInputs. With one lead, a model word, inputs {"100", "2"} and
// form entries of which the first is the page's and the second is not, the words are the command,
// "100", the model's name, the page's entry, "2".
std::vector<std::string> PanelWords(const questions::Form& form, questions::Model model,
                                    std::span<const std::string> inputs, std::span<const std::string> entries) {
  std::vector<std::string> words{std::string(form.command)};
  std::size_t input = 0;
  for (; input < form.lead.size() && input < inputs.size(); ++input) words.push_back(inputs[input]);
  if (form.model_word) words.emplace_back(questions::ModelName(model));
  for (const questions::EntryWords& entry : form.entries) {
    const std::optional<std::size_t> on_page = PageIndexOf(model, entry.name);
    if (!on_page) {
      // Inputs that run out add no word, unlike a page entry that is missing.
      if (input < inputs.size()) words.push_back(inputs[input++]);
    } else {
      // An entry missing stays an empty word, so that the next keep their places.
      words.push_back(*on_page < entries.size() ? entries[*on_page] : std::string());
    }
  }
  return words;
}

std::vector<questions::EntryWords> PanelInputs(const questions::Form& form) {
  std::vector<questions::EntryWords> inputs(form.lead.begin(), form.lead.end());
  for (const questions::EntryWords& entry : form.entries) {
    if (!PageIndexOf(form.model, entry.name)) inputs.push_back(entry);
  }
  return inputs;
}

PanelAnswer AskPanel(const PanelAsked& asked, const AnswerContext& context) {
  const questions::Form* form = PanelForm(asked.question, asked.model);
  // No form for this pair: the default answer goes back, with no typed answer and `page_refused`
  // false.
  if (form == nullptr) return {};
  Answer answer = Asked(*form, asked, asked.inputs, context);
  PanelAnswer panel;
  panel.shown = ShownOf(answer);
  if (panel.shown.answered) {
    panel.answer = std::move(answer);
    return panel;
  }
  // Asked only after a refusal: if the model's entries fail by themselves, changing the panel's
  // inputs could not show which of them is to blame, so the search below is skipped.
  panel.page_refused = !PageAnswers(asked, context);
  if (!panel.page_refused) {
    // The search starts from the refusal's sentence and the inputs last accepted; each probe it
    // makes is a full calculation on the same context.
    panel.shown.refused = RefusedInputs(asked.inputs, asked.accepted, panel.shown.sentence,
                                        [&](std::span<const std::string> probe) {
                                          return Asked(*form, asked, probe, context);
                                        });
  }
  return panel;
}

}  // namespace tovek::planner
