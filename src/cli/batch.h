// The batch mode of tovek-calc: one calculation per input line.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace tovek::cli {

// The answer to one batch line, without its line break: "bounds", "refusal",
// "error" or "usage", a tab, and the text.
std::string BatchAnswer(std::string_view line);

// Reads lines (a model name and its entry texts, separated by tabs; a CR
// before the LF is dropped) and writes exactly one answer line for each, in
// order. Streams: one line in memory at a time, and the answers written so
// far are flushed whenever the input has nothing more ready.
void RunBatch(std::istream& in, std::ostream& out);

}  // namespace tovek::cli
