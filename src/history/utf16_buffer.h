// SPDX-License-Identifier: MIT
// A UTF-16 input read as UTF-8, by glibc's iconv, so that its lines are
// split and read as any other history's.
#pragma once

#include <iconv.h>

#include <array>
#include <stdexcept>
#include <streambuf>

namespace tovek::history {

// Bytes that are no UTF-16: a lone surrogate, or an odd byte at the end.
class Utf16Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Utf16Buffer : public std::streambuf {
 public:
  // `source` after its byte-order mark; `big_endian` as the mark said.
  Utf16Buffer(std::streambuf& source, bool big_endian);
  ~Utf16Buffer() override;
  Utf16Buffer(const Utf16Buffer&) = delete;
  Utf16Buffer& operator=(const Utf16Buffer&) = delete;

 protected:
  int_type underflow() override;

 private:
  std::streambuf& source_;
  iconv_t converter_;
  std::array<char, 1 << 16> in_{};
  std::size_t in_held_ = 0;  // bytes read and not yet converted
  // A UTF-16 unit of two bytes becomes at most three of UTF-8; a pair of
  // four bytes, four.
  std::array<char, 3 * (1 << 15)> out_{};
  bool ended_ = false;
};

}  // namespace tovek::history
