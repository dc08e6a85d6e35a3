// SPDX-License-Identifier: MIT
// The pieces of tovek-calc's JSON output.
#pragma once

#include <string>
#include <string_view>

#include "ruin/extended.h"

namespace tovek::cli {

// A JSON string: quotes, backslashes and control characters escaped, and
// each byte that is not part of valid UTF-8 written as U+FFFD, since JSON
// text is UTF-8 (an entry text named in an error may hold any byte).
std::string JsonString(std::string_view text);

// The shortest decimal that reads back to the same extended value, with
// "." whatever the locale, as JSON has it.
std::string JsonNumber(Extended value);

}  // namespace tovek::cli
