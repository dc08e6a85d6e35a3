// SPDX-License-Identifier: MIT
#include "cli/completion.h"

#include <algorithm>

#include "questions/description.h"

namespace tovek::cli {
namespace {

using questions::Form;
using questions::OptionKind;

void Add(std::vector<std::string>& words, std::string_view word) {
  if (std::ranges::find(words, word) == words.end()) words.emplace_back(word);
}

// The options the request begun so far takes, as "--name".
std::vector<std::string> OptionsOf(std::string_view command, bool batch) {
  std::vector<std::string> words;
  for (const questions::OptionDescription& option : questions::Options()) {
    const bool taken = command.empty()
                           ? option.program_wide || batch
                           : option.name == "json" || questions::CommandTakesOption(command, option.name);
    if (taken && (!batch || option.program_wide)) Add(words, "--" + std::string(option.name));
  }
  if (command.empty() && !batch) {
    for (const char* mode : {"--batch", "--help", "--version"}) Add(words, mode);
  }
  return words;
}

// What the word at `position` among the request's words may be.
std::vector<std::string> WordsAt(std::span<const std::string_view> positional) {
  std::vector<std::string> words;
  if (positional.empty()) {
    for (const Form& form : questions::Forms()) Add(words, form.command);
    for (const char* mode : {"--batch", "--json", "--help", "--version"}) Add(words, mode);
    return words;
  }
  const std::size_t at = positional.size();
  for (const Form& form : questions::Forms()) {
    if (form.command != positional[0]) continue;
    if (at >= 1 && at <= form.lead.size() && form.lead[at - 1].or_ever) Add(words, "ever");
    if (form.model_word && at == 1 + form.lead.size()) Add(words, questions::ModelName(form.model));
  }
  return words;
}

}  // namespace

std::vector<std::string> CompletionsFor(std::span<const std::string_view> before, std::string_view current) {
  std::vector<std::string_view> positional;
  bool batch = false;
  bool options_ended = false;
  const questions::OptionDescription* wants_value = nullptr;
  for (const std::string_view word : before) {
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
      const questions::OptionDescription* described = questions::FindOption(word.substr(2));
      if (described != nullptr && described->kind != OptionKind::Flag) wants_value = described;
      continue;
    }
    if (!options_ended && word.starts_with("--")) continue;
    positional.push_back(word);
  }
  if (wants_value != nullptr) {
    if (wants_value->kind == OptionKind::ChartFile) return {"@files"};
    return {};
  }
  std::vector<std::string> words;
  if (current.starts_with("-") && !options_ended) {
    words = OptionsOf(positional.empty() ? std::string_view() : positional[0], batch);
  } else if (!batch) {
    words = WordsAt(positional);
  }
  std::erase_if(words, [&](const std::string& w) { return !w.starts_with(current); });
  return words;
}

}  // namespace tovek::cli
