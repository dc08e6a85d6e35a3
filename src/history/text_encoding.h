// SPDX-License-Identifier: MIT
// The lines of a history as UTF-8, whether the file is UTF-8 or CP932
// (Shift_JIS as Japanese brokers export it), decoded by glibc's iconv.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovek::history {

enum class TextEncoding {
  Detect,  // UTF-8, unless the first line that is not ASCII is not UTF-8 but is CP932
  Utf8,
  Cp932,
};

// "utf-8" or "cp932"; nothing for any other name.
std::optional<TextEncoding> FindTextEncoding(std::string_view name);

// Whether the bytes are well-formed UTF-8: no overlong form, no surrogate,
// nothing beyond U+10FFFF.
bool IsUtf8(std::string_view bytes);

class LineDecoder {
 public:
  explicit LineDecoder(TextEncoding encoding);
  ~LineDecoder();
  LineDecoder(const LineDecoder&) = delete;
  LineDecoder& operator=(const LineDecoder&) = delete;

  // The line as UTF-8 in `out`, or why its bytes are not text of the
  // file's encoding ("byte 0x81 at byte 5 is neither UTF-8 nor CP932").
  std::optional<std::string> Decode(std::string_view line, std::string& out);

 private:
  // The CP932 bytes as UTF-8, or the offset of the first that is not.
  std::optional<std::size_t> FromCp932(std::string_view line, std::string& out);

  TextEncoding encoding_;
  iconv_t cp932_ = reinterpret_cast<iconv_t>(-1);
};

}  // namespace tovek::history
