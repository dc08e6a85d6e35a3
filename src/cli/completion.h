// SPDX-License-Identifier: MIT
// Bash completion from the description: the shell asks tovek-calc itself.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovek::cli {

// What may come next after `before` (the words after the program's name)
// and begins with `current`; the single word "@files" for a file name.
std::vector<std::string> CompletionsFor(std::span<const std::string_view> before, std::string_view current);

}  // namespace tovek::cli
