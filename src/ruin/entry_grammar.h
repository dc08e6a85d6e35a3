// SPDX-License-Identifier: MIT
// Entry texts to extended reals, by one plain decimal grammar.
#pragma once

#include <string>
#include <string_view>

#include "ruin/extended.h"

namespace tovek {

// Reads an entry text: blanks (U+0020 only), an optional sign, digits with
// at most one decimal separator, an optional exponent, blanks. Correctly
// rounded to nearest; a value too small for the range becomes subnormal or
// zero. Raises EConvertError, "'<text>' is not a valid floating point
// value" with the text verbatim, for anything else or for a value beyond
// the extended range. Leaves the caller's floating-point environment as it
// found it.
Extended ParseEntryNumber(std::string_view text);

// An entry text as the grammar reads it, exactly: ±digits × 10^exponent.
// For the questions that compute with the decimal the user typed, such as
// the steps of a sweep. Raises EConvertError where ParseEntryNumber does.
struct EntryDecimal {
  bool negative = false;
  std::string digits;  // at least one; leading zeros allowed
  long long exponent = 0;
};
EntryDecimal ScanEntryDecimal(std::string_view text);

}  // namespace tovek
