// SPDX-License-Identifier: MIT
// The batch mode of tovek-calc: one calculation per input line.
#pragma once

#include <iosfwd>

#include "cli/request.h"

namespace tovek::cli {

// Reads lines (a model name and its entry texts, separated by tabs; a CR
// before the LF is dropped, and so is a UTF-8 byte-order mark at the very
// start) and writes exactly one line for each, in order: the answer, or a
// blank line or a "#" comment as it stands. Streams: one line in memory at a
// time, and the answers written so far are flushed whenever the input has
// nothing more ready. A line may be any request of tovek-calc, its fields
// separated by tabs, with "--name=value" fields for its own options; the
// answers are JSON objects when `options` asks for them. False when reading
// the input failed.
bool RunBatch(std::istream& in, std::ostream& out, const RequestOptions& options = {});

}  // namespace tovek::cli
