// SPDX-License-Identifier: MIT
#include "history/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "history/history_error.h"

namespace tovek::history {
namespace {

// Turns the lines of a history into UTF-8 one at a time, keeping what it learns between calls.
// Pure ASCII is copied without deciding anything. Under Detect the first other line that decodes
// sets encoding_, and later lines are held to it, so lines go through one decoder in file order.
// The iconv descriptor is opened when first needed, kept for later lines and closed by the
// destructor.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

bool IsAscii(std::string_view bytes) {
  return std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The offset of the first byte that does not begin a well-formed UTF-8
// sequence, or the size when every byte does.
std::size_t Utf8Prefix(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // E0 80 would begin an overlong form and ED A0 the surrogate U+D800, so the second byte's
      // range is narrowed for these leads.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      // F4 90 would begin U+110000, one past the last code point.
      if (lead == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    // A sequence cut short by the end is ill-formed; checked before at(1) and later bytes are
    // read, which would run past the view.
    if (i + length > bytes.size()) return i;
    if (length > 1 && (at(1) < low || at(1) > high)) return i;
    for (std::size_t k = 2; k < length; ++k) {
      if (at(k) < 0x80 || at(k) > 0xBF) return i;
    }
    i += length;
  }
  return i;
}

std::string ByteAt(std::string_view line, std::size_t offset) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(line[offset])));
  return "byte " + std::string(hex) + " at byte " + std::to_string(offset + 1);
}

}  // namespace

std::optional<TextEncoding> FindTextEncoding(std::string_view name) {
  if (name == "utf-8") return TextEncoding::Utf8;
  if (name == "cp932") return TextEncoding::Cp932;
  return std::nullopt;
}

bool IsUtf8(std::string_view bytes) { return Utf8Prefix(bytes) == bytes.size(); }

LineDecoder::LineDecoder(TextEncoding encoding) : encoding_(encoding) {}

LineDecoder::~LineDecoder() {
  if (cp932_ != kNoConverter) iconv_close(cp932_);
}

std::optional<std::size_t> LineDecoder::FromCp932(std::string_view line, std::string& out) {
  if (cp932_ == kNoConverter) {
    cp932_ = iconv_open("UTF-8", "CP932");
    if (cp932_ == kNoConverter) throw HistoryError("CP932 cannot be decoded: glibc's converter is missing");
  }
  // Puts the kept descriptor back in its initial state, so that a line that failed midway leaves
  // nothing behind for this one.
  iconv(cp932_, nullptr, nullptr, nullptr, nullptr);
  // A byte of CP932 becomes at most three of UTF-8 (half-width katakana).
  out.assign(3 * line.size(), '\0');
  char* in = const_cast<char*>(line.data());
  std::size_t in_left = line.size();
  char* to = out.data();
  std::size_t to_left = out.size();
  // On failure iconv leaves `in` at the start of the sequence it refused, which gives the offset;
  // `out` then holds a partial result.
  if (iconv(cp932_, &in, &in_left, &to, &to_left) == static_cast<std::size_t>(-1)) {
    return static_cast<std::size_t>(in - line.data());
  }
  out.resize(out.size() - to_left);
  return std::nullopt;
}

std::optional<std::string> LineDecoder::Decode(std::string_view line, std::string& out) {
  if (IsAscii(line)) {
    out.assign(line);
    return std::nullopt;
  }
  if (encoding_ == TextEncoding::Detect) {
    const std::size_t utf8 = Utf8Prefix(line);
    if (utf8 == line.size()) {
      // Falls through to the UTF-8 branch below, which copies the line.
      encoding_ = TextEncoding::Utf8;
    } else if (!FromCp932(line, out)) {
      encoding_ = TextEncoding::Cp932;
      return std::nullopt;
    } else {
      // encoding_ stays Detect here, and the offset reported is where UTF-8 failed.
      return ByteAt(line, utf8) + " is neither UTF-8 nor CP932";
    }
  }
  if (encoding_ == TextEncoding::Utf8) {
    const std::size_t utf8 = Utf8Prefix(line);
    if (utf8 != line.size()) return ByteAt(line, utf8) + " is not UTF-8";
    out.assign(line);
    return std::nullopt;
  }
  if (const std::optional<std::size_t> wrong = FromCp932(line, out)) {
    // ByteAt indexes the line, so the offset is held to its last byte; an empty line has already
    // returned as ASCII.
    return ByteAt(line, std::min(*wrong, line.size() - 1)) + " is not CP932";
  }
  return std::nullopt;
}

}  // namespace tovek::history
