// SPDX-License-Identifier: MIT
// The batch mode of tovek-calc: one calculation per input line.
#pragma once

#include <iosfwd>

namespace tovek::cli {

// Reads lines (a model name and its entry texts, separated by tabs; a CR
// before the LF is dropped) and writes exactly one answer line for each, in
// order. Streams: one line in memory at a time, and the answers written so
// far are flushed whenever the input has nothing more ready.
void RunBatch(std::istream& in, std::ostream& out);

}  // namespace tovek::cli
