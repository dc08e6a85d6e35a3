// SPDX-License-Identifier: MIT
#include "render/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace tovek::render {
namespace {

// The length of the valid UTF-8 sequence at the start of `rest`, or 0.
std::size_t Utf8SequenceLength(std::string_view rest) {
  // The cast keeps bytes from 0x80 up positive where char is signed. Nothing is checked here, so
  // byte(0) needs a non-empty view; JsonString calls only while i is below the size.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  // C0 and C1 could only start overlong forms of ASCII, and F5 and above would pass U+10FFFF, so
  // they fall to the last branch together with stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After E0 a second byte below 0xA0 would spell a character that fits in two bytes.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // F0 with a second byte below 0x90 would be overlong; F4 with one above 0x8F would pass
    // U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size is tested first, so a sequence cut off at the end of the text returns 0 before
  // byte(1) is read.
  if (rest.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text.substr(i));
      if (length == 0) {
        out += "\\ufffd";
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  out += '"';
  return out;
}

std::string JsonNumber(Extended value) {
  if (!std::isfinite(value)) return "null";
  constexpr Extended kTwoTo64 = 18446744073709551616.0L;
  const Extended magnitude = std::fabs(value);
  // The upper bound keeps the cast to 64 bits defined. Zero and fractions go on to to_chars, which
  // also keeps the sign of -0.
  if (magnitude >= 1 && magnitude < kTwoTo64 && std::trunc(magnitude) == magnitude) {
    const std::string digits = std::to_string(static_cast<std::uint64_t>(magnitude));
    return value < 0 ? "-" + digits : digits;
  }
  char text[64];
  const auto written = std::to_chars(std::begin(text), std::end(text), value);
  return std::string(text, written.ptr);
}

JsonObject& JsonObject::Key(std::string_view key) {
  // text_ starts as "{", so a length above 1 means that a member is already there. The closing
  // brace is added only by Text(), which leaves the object open to more members.
  if (text_.size() > 1) text_ += ',';
  text_ += '"';
  text_ += key;
  text_ += "\":";
  return *this;
}

JsonObject& JsonObject::String(std::string_view key, std::string_view value) {
  Key(key).text_ += JsonString(value);
  return *this;
}

std::string_view NonFiniteReason(Extended value) {
  // NaN is tested first because it fails every ordered comparison and would come out as negative
  // infinite. A finite value has no answer of its own here; Number calls this only after isfinite
  // has failed.
  if (std::isnan(value)) return "undefined";
  return value > 0 ? "infinite" : "negative infinite";
}

JsonObject& JsonObject::Number(std::string_view key, Extended value, std::string_view reason) {
  Key(key).text_ += JsonNumber(value);
  if (std::isfinite(value)) return *this;
  // An infinite value under "exact" thus gives "exact":null,"exact_reason":"infinite".
  return String(std::string(key) + "_reason", reason.empty() ? NonFiniteReason(value) : reason);
}

JsonObject& JsonObject::Whole(std::string_view key, std::uint64_t value) {
  Key(key).text_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::Bool(std::string_view key, bool value) {
  Key(key).text_ += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::Null(std::string_view key) {
  Key(key).text_ += "null";
  return *this;
}

JsonObject& JsonObject::Object(std::string_view key, const JsonObject& value) {
  // The nested object is copied as text now; members added to it later do not show up here.
  Key(key).text_ += value.Text();
  return *this;
}

JsonObject& JsonObject::Raw(std::string_view key, std::string_view json) {
  // The text is neither escaped nor checked, so it must be one complete JSON value.
  Key(key).text_ += json;
  return *this;
}

}  // namespace tovek::render
