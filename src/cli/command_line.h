// SPDX-License-Identifier: MIT
// tovek-calc's arguments, read through the description: the mode, the
// request's words and the options as given.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "questions/request.h"

namespace tovek::cli {

enum class Mode { Request, Batch, Help, Version, Complete };

struct CommandLine {
  Mode mode = Mode::Request;
  std::vector<std::string_view> words;  // the request, or what follows --complete
  std::vector<questions::GivenOption> options;
  bool json = false;                    // known even when the rest is wrong
};

// Options come as --name, --name=value or --name value; "--" ends them, so
// that an entry such as "--5" can follow. --help, --version and --batch
// stand for the whole call.
std::variant<CommandLine, questions::UsageAnswer> ReadCommandLine(std::span<const std::string_view> args);

// The options --batch itself takes: the program-wide ones. Any other is a
// field of the lines.
std::optional<questions::UsageAnswer> CheckBatchOptions(const CommandLine& line);

}  // namespace tovek::cli
