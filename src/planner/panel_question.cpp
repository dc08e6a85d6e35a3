// SPDX-License-Identifier: MIT
#include "planner/panel_question.h"

#include <optional>
#include <variant>

#include "questions/answer_request.h"
#include "questions/request.h"
#include "render/render.h"

namespace tovek::planner {
namespace {

using questions::Answer;

bool IsAnswer(const Answer& answer) {
  const std::string_view kind = render::KindName(answer);
  return kind == "bounds" || kind == "answer";
}

Answer Asked(const questions::Form& form, const PanelAsked& asked, std::span<const std::string> inputs,
             const AnswerContext& context) {
  const std::vector<std::string> texts = PanelWords(form, asked.model, inputs, asked.entries);
  const std::vector<std::string_view> words(texts.begin(), texts.end());
  std::vector<questions::GivenOption> options;
  for (const auto& [name, value] : asked.options) options.push_back({questions::FindOption(name), value});
  auto matched = questions::MatchRequest(words, options, questions::Source::Arguments);
  if (auto* usage = std::get_if<questions::UsageAnswer>(&matched)) return *usage;
  questions::Request& request = std::get<questions::Request>(matched);
  request.history_source = &context.histories;
  return questions::AnswerRequest(request, context.executor);
}

// The page is asked with the panel's options it takes: a history is read
// with its column and filter, or its page is refused where the panel's
// own input is.
bool PageAnswers(const PanelAsked& asked, const AnswerContext& context) {
  const std::string_view page = questions::ModelName(asked.model);
  std::vector<std::string_view> words{page};
  for (const std::string& entry : asked.entries) words.emplace_back(entry);
  std::vector<questions::GivenOption> options;
  for (const auto& [name, value] : asked.options) {
    if (questions::CommandTakesOption(page, name)) options.push_back({questions::FindOption(name), value});
  }
  auto matched = questions::MatchRequest(words, options, questions::Source::Arguments);
  auto* request = std::get_if<questions::Request>(&matched);
  if (request == nullptr) return false;
  request->history_source = &context.histories;
  return IsAnswer(questions::AnswerRequest(*request, context.executor));
}

// As for the model's entries: each changed input that, alone among the
// last accepted, is refused with the same message; else every changed one.
std::vector<std::size_t> RefusedInputs(const questions::Form& form, const PanelAsked& asked,
                                       const std::string& message, const AnswerContext& context) {
  std::vector<std::size_t> refused;
  if (asked.accepted.size() != asked.inputs.size()) return refused;
  std::vector<std::string> probe = asked.accepted;
  for (std::size_t i = 0; i < asked.inputs.size(); ++i) {
    if (asked.inputs[i] == asked.accepted[i]) continue;
    probe[i] = asked.inputs[i];
    const Answer answer = Asked(form, asked, probe, context);
    if (!IsAnswer(answer) && render::Sentence(answer) == message) refused.push_back(i);
    probe[i] = asked.accepted[i];
  }
  if (!refused.empty()) return refused;
  for (std::size_t i = 0; i < asked.inputs.size(); ++i) {
    if (asked.inputs[i] != asked.accepted[i]) refused.push_back(i);
  }
  return refused;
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

std::vector<std::string> PanelWords(const questions::Form& form, questions::Model model,
                                    std::span<const std::string> inputs, std::span<const std::string> entries) {
  std::vector<std::string> words{std::string(form.command)};
  std::size_t input = 0;
  for (; input < form.lead.size() && input < inputs.size(); ++input) words.push_back(inputs[input]);
  if (form.model_word) words.emplace_back(questions::ModelName(model));
  for (const questions::EntryWords& entry : form.entries) {
    const std::optional<std::size_t> on_page = PageIndexOf(model, entry.name);
    if (!on_page) {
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
  if (form == nullptr) return {};
  Answer answer = Asked(*form, asked, asked.inputs, context);
  PanelAnswer panel;
  panel.shown = Shown{IsAnswer(answer), render::Sentence(answer), {}};
  if (panel.shown.answered) {
    panel.answer = std::move(answer);
    return panel;
  }
  panel.page_refused = !PageAnswers(asked, context);
  if (!panel.page_refused) panel.shown.refused = RefusedInputs(*form, asked, panel.shown.sentence, context);
  return panel;
}

}  // namespace tovek::planner
