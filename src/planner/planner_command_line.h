// SPDX-License-Identifier: MIT
// tovek-planner's own command line: --help, --version, or a model's name
// and its entries in the order of tovek-calc's, to open the window on them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "questions/description.h"

namespace tovek::planner {

enum class PlannerMode { Window, Help, Version };

struct PlannerRequest {
  PlannerMode mode = PlannerMode::Window;
  std::optional<questions::Model> model;  // nothing: the one remembered
  std::vector<std::string> entries;       // the first entries, in order
};

struct PlannerUsageError {
  std::string reason;  // in Japanese, without the program's name
};

// Reads the arguments after the program's name, Qt's own already taken
// out. "--" ends the options, so that an entry such as "-5" can follow.
std::variant<PlannerRequest, PlannerUsageError> ReadPlannerArguments(std::span<const std::string_view> args);

// Whether --help or --version is among the arguments: they are answered
// before any connection to the desktop.
bool AsksHelpOrVersion(std::span<const std::string_view> args);

// --help's text, its models and entries from the description.
std::string PlannerHelpText();

}  // namespace tovek::planner
