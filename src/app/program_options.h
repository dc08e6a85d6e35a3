// SPDX-License-Identifier: MIT
// tovek's own command line: --help and --version answer and end the
// program before any window; every other argument is Qt's.
#pragma once

#include <optional>

namespace tovek::app {

// The exit status when the arguments asked for help or the version, which
// are then printed; nothing when the window is to start.
std::optional<int> AnswerProgramOptions(int argc, char** argv);

}  // namespace tovek::app
