// SPDX-License-Identifier: MIT
#include "planner/planner_command_line.h"

#include <algorithm>
#include <array>

namespace tovek::planner {
namespace {

using questions::Model;

// Turns the arguments into a request or a usage error in Japanese, and writes the help text.
// ReadPlannerArguments sorts options from words in one pass, then takes the first word as the
// model and the rest as its entries, checking how many there are but not what they say. The order
// here is the order in which models are listed in the error and in the help.
constexpr std::array kModels{Model::FixedAmount, Model::FixedRatio, Model::History};

// Either of a model's two names matches, but only exactly: no prefixes, no folding of case.
std::optional<Model> ModelNamed(std::string_view name) {
  for (const Model model : kModels) {
    if (questions::ModelName(model) == name || questions::PageName(model) == name) return model;
  }
  return std::nullopt;
}

std::string ModelList() {
  std::string list;
  for (const Model model : kModels) {
    if (!list.empty()) list += "、";
    list += questions::ModelName(model);
  }
  return list;
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }
bool IsVersion(std::string_view arg) { return arg == "--version" || arg == "-v"; }

}  // namespace

bool AsksHelpOrVersion(std::span<const std::string_view> args) {
  for (const std::string_view arg : args) {
    // What follows "--" is a word even if spelled --help, as ReadPlannerArguments also has it.
    if (arg == "--") return false;
    if (IsHelp(arg) || IsVersion(arg)) return true;
  }
  return false;
}

std::variant<PlannerRequest, PlannerUsageError> ReadPlannerArguments(std::span<const std::string_view> args) {
  PlannerRequest request;
  std::vector<std::string_view> words;
  bool options_ended = false;
  for (const std::string_view arg : args) {
    // Only the first "--" is dropped; a second one is kept as a word.
    if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (!options_ended && IsHelp(arg)) {
      request.mode = PlannerMode::Help;
      return request;
    } else if (!options_ended && IsVersion(arg)) {
      request.mode = PlannerMode::Version;
      return request;
    } else if (!options_ended && arg.size() > 1 && arg[0] == '-' && !words.empty()) {
      words.push_back(arg);  // an entry such as -5, which its page refuses
    } else if (!options_ended && arg.size() > 1 && arg[0] == '-') {
      // Reached only before the first word: "-5" leading is an unknown option, after a model's
      // name it is an entry. A lone "-" is a word.
      return PlannerUsageError{"オプション「" + std::string(arg) + "」はありません"};
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return request;
  request.model = ModelNamed(words.front());
  if (!request.model) {
    return PlannerUsageError{"モデル「" + std::string(words.front()) + "」はありません（" + ModelList() +
                             "のどれか）"};
  }
  const std::size_t most = questions::PageEntries(*request.model).size();
  // The model's name is not an entry: with a limit of 4, six words hold five entries and are
  // refused, while fewer than four pass.
  if (words.size() - 1 > most) {
    return PlannerUsageError{std::string(questions::ModelName(*request.model)) + "の入力は" +
                             std::to_string(most) + "つまでですが、" + std::to_string(words.size() - 1) +
                             "つあります"};
  }
  // Copied into strings, so the request does not depend on the arguments' storage.
  for (std::size_t i = 1; i < words.size(); ++i) request.entries.emplace_back(words[i]);
  return request;
}

std::string PlannerHelpText() {
  std::string text =
      "使い方: tovek-planner [モデル [入力…]]\n"
      "破産確率を、入力を打つそばから計算し直して示すウィンドウです。\n"
      "モデルとその入力を tovek-calc と同じ順に与えると、その値で開きます:\n";
  for (const Model model : kModels) {
    text += "  tovek-planner " + std::string(questions::ModelName(model));
    // The same entries set the limit above, so each usage line shows as many as are accepted.
    for (const questions::EntryWords& entry : questions::PageEntries(model)) {
      text += " ";
      text += entry.label;
    }
    text += "\n";
  }
  text +=
      "例: tovek-planner fixed-amount 60 10 10 200\n"
      "入力は前から順に埋まり、与えない入力は前回の値のままです。\n"
      "\n"
      "オプション:\n"
      "  -h, --help     この説明を表示して終わります\n"
      "  -v, --version  版を表示して終わります\n";
  return text;
}

}  // namespace tovek::planner
