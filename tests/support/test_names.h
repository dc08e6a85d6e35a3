// SPDX-License-Identifier: MIT
// Names for the rows of parameterised tests: the same from build to build,
// unique within their suite, and made only of what GoogleTest and ctest -R
// take without quoting (letters, digits, underscores).
#pragma once

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tovek::test_support {

// Letters and digits stay; "." becomes "_"; every other byte, a raw byte of
// an entry text included, becomes "_" and two hex digits. A long text keeps
// its first 40 bytes and ends in a hash of the whole, so names stay short
// and still differ. An empty text is "empty".
inline std::string RowName(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  constexpr std::size_t kKept = 40;
  if (text.empty()) return "empty";
  std::string name;
  for (const char ch : text.substr(0, kKept)) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      name += ch;
    } else if (c == '.') {
      name += '_';
    } else {
      name += '_';
      name += kHex[c >> 4];
      name += kHex[c & 15];
    }
  }
  if (text.size() > kKept) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char ch : text) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    name += "_h";
    for (int shift = 28; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 15];
  }
  return name;
}

// The shortest decimal that reads back to the value, as a row name.
inline std::string RowName(long double value) {
  char text[64];
  const auto written = std::to_chars(std::begin(text), std::end(text), value);
  return RowName(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

// Several entry texts, one after another, "__" between them.
inline std::string JoinedRowName(std::initializer_list<std::string_view> texts) {
  std::string name;
  for (const std::string_view text : texts) {
    if (!name.empty()) name += "__";
    name += RowName(text);
  }
  return name;
}

}  // namespace tovek::test_support
