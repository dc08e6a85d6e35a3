// SPDX-License-Identifier: MIT
// Where a history's bytes come from. The programs open files and standard
// input and hand the stream over; the question layer reads only what it is
// handed, so it does no I/O of its own and a test can hand it any stream.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <variant>

namespace tovek::questions {

// A history's stream, open for reading as bytes, or the errno why it
// could not be opened.
using OpenedHistory = std::variant<std::shared_ptr<std::istream>, int>;

class HistorySource {
 public:
  virtual ~HistorySource() = default;
  // The history `path` names: a file, or standard input for "-".
  virtual OpenedHistory Open(const std::string& path) const = 0;
};

}  // namespace tovek::questions
