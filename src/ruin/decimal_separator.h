// SPDX-License-Identifier: MIT
// The decimal separator shared by reading entries and writing results.
#pragma once

#include <string_view>

namespace tovek {

// The separator current at the time of a call; "." until a front end reads
// the user's regional settings.
char DecimalSeparator() noexcept;

void SetDecimalSeparator(char separator) noexcept;

// The regional decimal symbol when it is exactly one single-byte character,
// else ".".
char DecimalSeparatorFromSymbol(std::string_view symbol) noexcept;

// Reads the user's regional decimal symbol (the environment's LC_NUMERIC,
// as LC_ALL, LC_NUMERIC and LANG select it) without touching the process
// locale, and makes it the separator. "." when no such locale is installed.
void ReadDecimalSeparator() noexcept;

}  // namespace tovek
