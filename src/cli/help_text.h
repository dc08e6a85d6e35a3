// SPDX-License-Identifier: MIT
// tovek-calc's usage and --help, written from the description.
#pragma once

#include <string>

namespace tovek::cli {

// One line for each form, then --batch, --help and --version.
std::string UsageText();

// What each command answers and each option means, and the rules that
// hold for all of them.
std::string HelpText();

}  // namespace tovek::cli
