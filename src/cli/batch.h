// SPDX-License-Identifier: MIT
// The batch mode of tovek-calc: one answer for every input line.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "cli/thread_pool.h"
#include "questions/history_cache.h"

namespace tovek::cli {

// The longest line a batch reads; a longer one is answered with a usage
// reason, and the batch reads on after its newline.
inline constexpr std::size_t kLongestBatchLine = 1 << 20;

struct BatchOutcome {
  bool read_failed = false;
  bool write_failed = false;  // the batch stopped at that write
  std::string reason;         // the system's, when reading or writing failed
};

// Reads lines (a request and its entry texts, separated by tabs; a CR
// before the LF is dropped, and so is a UTF-8 byte-order mark at the very
// start) and writes exactly one line for each, in order: the answer, or a
// blank line or a "#" comment as it stands, or under `json` an object for
// each of them. Lines are read and answered in chunks, at most two held at
// once, each of at most 16,384 lines and 1 MiB a line; each answer is
// written and flushed as soon as every line before it is answered. The
// first write that fails ends the batch. A line may hold any request but a
// sweep, with "--name=value" fields for its own options; a history file
// that lines name is read once for the batch, and a line cannot name "-",
// the batch's own input.
BatchOutcome RunBatch(std::istream& in, std::ostream& out, bool json, ThreadPool& pool);

// The answer line of one input line, without its line break; a history
// it names is read through `histories` when there are.
std::string AnswerLine(std::string_view line, bool json, ThreadPool& pool,
                       questions::HistoryCache* histories = nullptr);

}  // namespace tovek::cli
