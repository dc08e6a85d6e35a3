// SPDX-License-Identifier: MIT
// The error of a history that cannot be read, apart from the reader, so
// that the reader's parts (the CSV splitter, the text decoder) throw it
// without including the reader.
#pragma once

#include <stdexcept>

namespace tovek::history {

// A history that cannot be read: where, and why, in the words of the
// answer ("line 4, column 損益: '12x' is not a number").
class HistoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tovek::history
