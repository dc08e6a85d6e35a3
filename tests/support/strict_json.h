// SPDX-License-Identifier: MIT
// A strict check of one JSON text (RFC 8259), for the tests and the batch
// fuzzer: the grammar's literals only, so inf, nan, NaN and Infinity are
// refused, as are numbers such as 1e+07 written as "1e", leading zeros,
// trailing commas, unescaped control characters and bytes that are not
// UTF-8. Deep nesting is refused too, so the check is bounded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovek::test {

// Recursive-descent check that builds no values: it moves at_ forward over the text and records
// the first error. Check drives it, and Value picks the parser from the next byte; Object and
// Array call Value again one level deeper. Each of these parsers starts on the first byte of its
// construct and on success leaves at_ just past the end, with surrounding white space left to the
// caller. On failure it returns false and the caller must return at once, since at_ then stands
// inside the broken construct.
class StrictJson {
 public:
  // Empty when `text` is one JSON value, else what is wrong and where.
  static std::string Check(std::string_view text) {
    StrictJson json(text);
    json.Space();
    if (!json.Value(0)) return json.error_;
    json.Space();
    // A parser stops where its construct ends, so "1x" passes Number with at_ = 1 and is refused
    // here.
    if (json.at_ != text.size()) json.Fail("text after the value");
    return json.error_;
  }

 private:
  explicit StrictJson(std::string_view text) : text_(text) {}

  static constexpr int kDeepest = 64;

  bool Fail(std::string_view what) {
    // An empty error_ means success, so the text must never be empty. The false result lets a
    // parser fail in one return statement.
    if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(at_);
    return false;
  }

  bool AtEnd() const { return at_ >= text_.size(); }
  // NUL at the end matches no grammar rule, so the parsers can look ahead without a bounds check.
  // A real NUL byte looks the same, which is why String asks AtEnd first.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  void Space() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
  }

  bool Literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return Fail("not a JSON value");
    at_ += word.size();
    return true;
  }

  bool Value(int depth) {
    // The outermost value has depth 0, so 64 arrays may surround a number (depth 64), while a 65th
    // puts it at depth 65 and fails.
    if (depth > kDeepest) return Fail("nesting too deep");
    switch (Peek()) {
      case '{': return Object(depth);
      case '[': return Array(depth);
      case '"': return String();
      case 't': return Literal("true");
      case 'f': return Literal("false");
      case 'n': return Literal("null");
      default: return Number();
    }
  }

  bool Object(int depth) {
    ++at_;
    Space();
    if (Peek() == '}') {
      ++at_;
      return true;
    }
    for (;;) {
      Space();
      // After a comma the loop demands another key, so {"a":1,} fails here on the '}'.
      if (Peek() != '"') return Fail("an object's key is not a string");
      if (!String()) return false;
      Space();
      if (Peek() != ':') return Fail("no ':' after a key");
      ++at_;
      Space();
      if (!Value(depth + 1)) return false;
      Space();
      if (Peek() == '}') {
        ++at_;
        return true;
      }
      if (Peek() != ',') return Fail("no ',' or '}' in an object");
      ++at_;
    }
  }

  bool Array(int depth) {
    ++at_;
    Space();
    if (Peek() == ']') {
      ++at_;
      return true;
    }
    for (;;) {
      Space();
      if (!Value(depth + 1)) return false;
      Space();
      if (Peek() == ']') {
        ++at_;
        return true;
      }
      if (Peek() != ',') return Fail("no ',' or ']' in an array");
      ++at_;
    }
  }

  bool Digits() {
    if (!IsDigit(Peek())) return Fail("a number without its digits");
    while (IsDigit(Peek())) ++at_;
    return true;
  }

  bool Number() {
    if (Peek() == '-') ++at_;
    if (Peek() == '0') {
      ++at_;
      // Only the integer part is held to this: 01 fails at byte 1, but the exponent of 1e+07 goes
      // through Digits, which takes leading zeros.
      if (IsDigit(Peek())) return Fail("a number with a leading zero");
    } else if (!Digits()) {
      return false;
    }
    if (Peek() == '.') {
      ++at_;
      if (!Digits()) return false;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (!Digits()) return false;
    }
    return true;
  }

  // The length of a valid UTF-8 sequence at the current byte, or 0.
  std::size_t Utf8Length() const {
    const auto byte = [&](std::size_t i) {
      // A byte past the end reads as 0, outside every continuation range, so a truncated sequence
      // is refused.
      return at_ + i < text_.size() ? static_cast<unsigned char>(text_[at_ + i]) : 0u;
    };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // The second byte's range narrows for four leads: E0 and F0 exclude overlong forms, ED
      // excludes surrogates (ED A0 80 would be U+D800), and F4 excludes values above U+10FFFF.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return 0;
    }
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
      if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
  }

  bool String() {
    ++at_;
    for (;;) {
      if (AtEnd()) return Fail("a string without its closing quote");
      const auto c = static_cast<unsigned char>(Peek());
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return Fail("a control character in a string");
      if (c >= 0x80) {
        const std::size_t length = Utf8Length();
        if (length == 0) return Fail("a byte that is not UTF-8");
        at_ += length;
        continue;
      }
      ++at_;
      if (c != '\\') continue;
      const char escaped = Peek();
      ++at_;
      if (escaped == 'u') {
        for (int i = 0; i < 4; ++i, ++at_) {
          const char h = Peek();
          if (!IsDigit(h) && !(h >= 'a' && h <= 'f') && !(h >= 'A' && h <= 'F')) return Fail("a bad \\u escape");
        }
      } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
        return Fail("a bad escape");
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

// Empty when every line of `lines` is one strict JSON value.
inline std::string StrictJsonLines(std::string_view lines) {
  std::size_t line = 1;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    // When no newline is left, end is npos and substr takes the whole rest. A final newline adds
    // no line, but a blank line elsewhere fails as a missing value.
    const std::string wrong = StrictJson::Check(lines.substr(0, end));
    if (!wrong.empty()) return "line " + std::to_string(line) + ": " + wrong;
    if (end == std::string_view::npos) break;
    lines.remove_prefix(end + 1);
    ++line;
  }
  return {};
}

}  // namespace tovek::test
