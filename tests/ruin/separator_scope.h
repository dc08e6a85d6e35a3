// SPDX-License-Identifier: MIT
// Sets the decimal separator for one test and puts "." back afterwards.
#pragma once

#include "ruin/decimal_separator.h"

namespace tovek {

class SeparatorScope {
 public:
  explicit SeparatorScope(char separator) { SetDecimalSeparator(separator); }
  ~SeparatorScope() { SetDecimalSeparator('.'); }
  SeparatorScope(const SeparatorScope&) = delete;
  SeparatorScope& operator=(const SeparatorScope&) = delete;
};

}  // namespace tovek
