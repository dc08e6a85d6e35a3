// SPDX-License-Identifier: MIT
// The columns of a trade table as a chooser lists them: the header's
// names, and the values seen in each column, read through the question
// layer so that a program lists what the history reader would read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "questions/answer.h"
#include "questions/history_source.h"

namespace tovek::questions {

struct HistoryColumn {
  std::string name;                 // as the header writes it, trimmed
  std::vector<std::string> values;  // distinct, in the order first seen
  bool more = false;                // values beyond those listed were seen
};

// The columns of the table `path` names, decoded as `encoding` ("" tells
// it from the bytes, else "utf-8" or "cp932"), with at most `most_values`
// values each, of the first 256 columns, each value at most 256 bytes. The header is the first of the table's widest records near
// its top, so that account lines above it are passed over as the reader
// passes them. A list of one number a line has no columns; a file that
// cannot be read or decoded gives its reason.
std::variant<std::vector<HistoryColumn>, ErrorAnswer> HistoryColumns(const HistorySource& source,
                                                                     const std::string& path,
                                                                     std::string_view encoding,
                                                                     std::size_t most_values);

}  // namespace tovek::questions
