// SPDX-License-Identifier: MIT
#include "cli/completion.h"

#include <algorithm>

#include "questions/description.h"

namespace tovek::cli {
namespace {

using questions::Form;
using questions::OptionKind;

// Works out what the shell may offer for the word being typed. CompletionsFor first replays the
// earlier words into the request's words, the options given and an option still waiting for its
// value. That state then decides between the choices of a value, the file marker, option names and
// request words, the last three found by going through the forms of the description. The helpers
// don't look at the typed prefix: CompletionsFor filters their lists at the end.
void Add(std::vector<std::string>& words, std::string_view word) {
  if (std::ranges::find(words, word) == words.end()) words.emplace_back(word);
}

// Whether the form may be the one of the request begun so far: its
// command, and its model where the model's word has been given.
bool MayBe(const Form& form, std::span<const std::string_view> positional) {
  if (positional.empty() || form.command != positional[0]) return false;
  // Index 0 is the command and the lead words follow it, so with one lead word the model is at
  // index 2.
  const std::size_t model_at = 1 + form.lead.size();
  // A request too short to hold the model's word may still become this form.
  if (!form.model_word || positional.size() <= model_at) return true;
  return positional[model_at] == questions::ModelName(form.model);
}

// The options the request begun so far takes, as "--name".
std::vector<std::string> OptionsOf(std::span<const std::string_view> positional, bool batch) {
  std::vector<std::string> words;
  for (const questions::OptionDescription& option : questions::Options()) {
    const auto a_form_takes_it = [&] {
      return std::ranges::any_of(questions::Forms(), [&](const Form& f) {
        return MayBe(f, positional) && questions::TakesOption(f, option.name);
      });
    };
    // Before a command is known only program-wide options fit; in a batch all pass here and the
    // next test narrows them to the program-wide ones.
    const bool taken = positional.empty() ? option.program_wide || batch
                                          : questions::EveryFormTakes(option.name) || a_form_takes_it();
    if (taken && (!batch || option.program_wide)) Add(words, "--" + std::string(option.name));
  }
  if (positional.empty() && !batch) {
    for (const char* mode : {"--batch", "--help", "--version"}) Add(words, mode);
  }
  return words;
}

// Whether the form takes every option given so far: doubt --win-rate is
// a page's doubt, not a history's.
bool TakesAll(const Form& form, std::span<const questions::OptionDescription* const> given) {
  return std::ranges::all_of(given, [&](const questions::OptionDescription* option) {
    return option->program_wide || questions::TakesOption(form, option->name);
  });
}

// What the word at `position` among the request's words may be.
std::vector<std::string> WordsAt(std::span<const std::string_view> positional,
                                 std::span<const questions::OptionDescription* const> given) {
  std::vector<std::string> words;
  if (positional.empty()) {
    for (const Form& form : questions::Forms()) Add(words, form.command);
    for (const char* mode : {"--batch", "--json", "--help", "--version"}) Add(words, mode);
    return words;
  }
  const std::size_t at = positional.size();
  for (const Form& form : questions::Forms()) {
    // Options already given rule out forms, so the words offered shrink as options are added.
    if (form.command != positional[0] || !TakesAll(form, given)) continue;
    // The word being completed has index `at`; lead words start at index 1, hence lead[at - 1].
    if (at >= 1 && at <= form.lead.size() && form.lead[at - 1].OrEver()) Add(words, "ever");
    if (form.model_word && at == 1 + form.lead.size()) Add(words, questions::ModelName(form.model));
  }
  return words;
}

// Whether the word at the end of `positional` is a history's file: the
// first entry after the word "history", or after the command history.
bool IsHistoryFile(std::span<const std::string_view> positional) {
  const std::size_t at = positional.size();
  return std::ranges::any_of(questions::Forms(), [&](const Form& form) {
    if (form.model != questions::Model::History || !MayBe(form, positional)) return false;
    // With a model word and one lead word the file is at index 3: command, lead, model, file.
    // Without a model word it directly follows the command.
    return at == (form.model_word ? 2 + form.lead.size() : 1);
  });
}

}  // namespace

std::vector<std::string> CompletionsFor(std::span<const std::string_view> before, std::string_view current) {
  std::vector<std::string_view> positional;
  std::vector<const questions::OptionDescription*> given;
  bool batch = false;
  bool options_ended = false;
  // Still set after the loop when the last word was an option without its value, so that `current`
  // is that value.
  const questions::OptionDescription* wants_value = nullptr;
  for (const std::string_view word : before) {
    // The value is skipped unread, even if it is "--", just as ReadCommandLine takes it.
    if (wants_value != nullptr) {
      wants_value = nullptr;
      continue;
    }
    if (!options_ended && word == "--") {
      options_ended = true;
      continue;
    }
    if (!options_ended && word.starts_with("--") && word.find('=') == std::string_view::npos) {
      if (word == "--batch") batch = true;
      // An unknown option is passed over rather than refused, and completion goes on with the
      // rest.
      const questions::OptionDescription* described = questions::FindOption(word.substr(2));
      if (described != nullptr) given.push_back(described);
      if (described != nullptr && described->Kind() != OptionKind::Flag) wants_value = described;
      continue;
    }
    // "--name=value" carries its value already: it counts as given but leaves nothing to wait for.
    if (!options_ended && word.starts_with("--")) {
      const questions::OptionDescription* described = questions::FindOption(word.substr(2, word.find('=') - 2));
      if (described != nullptr) given.push_back(described);
      continue;
    }
    positional.push_back(word);
  }
  if (wants_value != nullptr) {
    // The marker goes back without the prefix test, which would drop it as soon as a letter of the
    // file name is typed.
    if (wants_value->Kind() == OptionKind::ChartFile) return {"@files"};
    std::vector<std::string> words;
    for (const std::string_view choice : wants_value->Choices()) {
      if (choice.starts_with(current)) words.emplace_back(choice);
    }
    return words;
  }
  // A leading "-" asks for options until "--" has ended them, so this test comes before the file
  // marker.
  if (!batch && !(current.starts_with("-") && !options_ended) && IsHistoryFile(positional)) return {"@files"};
  std::vector<std::string> words;
  if (current.starts_with("-") && !options_ended) {
    words = OptionsOf(positional, batch);
  } else if (!batch) {
    words = WordsAt(positional, given);
  }
  std::erase_if(words, [&](const std::string& w) { return !w.starts_with(current); });
  return words;
}

}  // namespace tovek::cli
