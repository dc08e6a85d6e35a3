// SPDX-License-Identifier: MIT
// Short, safe names for table rows: ctest shows each row's value in the
// test name, and entry texts may hold any byte.
#pragma once

#include <string>
#include <string_view>

inline std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  constexpr std::size_t kLimit = 32;
  std::string out;
  for (const char ch : text.substr(0, kLimit)) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                       c == '.' || c == '+' || c == '-' || c == ',';
    if (plain) {
      out += ch;
    } else {
      out += '_';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (text.size() > kLimit) out += "...";
  return out;
}
