// SPDX-License-Identifier: MIT
// The one JSON writer of every answer: objects of strings, numbers with
// all their digits, and nested objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ruin/extended.h"

namespace tovek::render {

// A JSON string: quotes, backslashes and control characters escaped, and
// each byte that is not part of valid UTF-8 written as U+FFFD, since JSON
// text is UTF-8 (an entry text named in an error may hold any byte).
std::string JsonString(std::string_view text);

// The shortest decimal that reads back to the same extended value, with
// "." whatever the locale, as JSON has it; a whole value below 2^64 in all
// its digits (10000000, not 1e+07), since scripts read counts as integers.
// JSON has no infinity and no NaN: such a value is "null".
std::string JsonNumber(Extended value);

// Why a number is not finite, for the "<key>_reason" member beside its
// null: "infinite", "negative infinite" or "undefined".
std::string_view NonFiniteReason(Extended value);

// One object, its members in the order they are added. Keys are ASCII
// names of ours, written as they are.
class JsonObject {
 public:
  JsonObject& String(std::string_view key, std::string_view value);
  // A value that is not finite is written null, followed by a member
  // "<key>_reason" that says why (NonFiniteReason, or `reason` if given).
  JsonObject& Number(std::string_view key, Extended value, std::string_view reason = {});
  JsonObject& Whole(std::string_view key, std::uint64_t value);
  JsonObject& Bool(std::string_view key, bool value);
  JsonObject& Null(std::string_view key);
  JsonObject& Object(std::string_view key, const JsonObject& value);
  // A JSON value already written, such as a decimal text with ".".
  JsonObject& Raw(std::string_view key, std::string_view json);

  std::string Text() const { return text_ + "}"; }

 private:
  JsonObject& Key(std::string_view key);
  std::string text_ = "{";
};

}  // namespace tovek::render
