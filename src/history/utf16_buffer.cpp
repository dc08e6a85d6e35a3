// SPDX-License-Identifier: MIT
#include "history/utf16_buffer.h"

#include <cerrno>
#include <cstring>

namespace tovek::history {

// Each refill tops up in_ from the source, converts what it can into out_ and hands that to the
// stream as its get area. Bytes left unconverted stay in in_ for the next round. The end is
// reported only once the source has run out and in_ is empty.
Utf16Buffer::Utf16Buffer(std::streambuf& source, bool big_endian)
    : source_(source), converter_(iconv_open("UTF-8", big_endian ? "UTF-16BE" : "UTF-16LE")) {
  if (converter_ == reinterpret_cast<iconv_t>(-1)) throw Utf16Error("UTF-16 cannot be decoded: glibc's converter is missing");
}

Utf16Buffer::~Utf16Buffer() { iconv_close(converter_); }

Utf16Buffer::int_type Utf16Buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (true) {
    if (!ended_ && in_held_ < in_.size()) {
      const std::streamsize read = source_.sgetn(in_.data() + in_held_, static_cast<std::streamsize>(in_.size() - in_held_));
      if (read <= 0) ended_ = true;
      in_held_ += static_cast<std::size_t>(read > 0 ? read : 0);
    }
    if (in_held_ == 0) return traits_type::eof();
    char* in = in_.data();
    std::size_t in_left = in_held_;
    char* out = out_.data();
    std::size_t out_left = out_.size();
    const std::size_t done = iconv(converter_, &in, &in_left, &out, &out_left);
    const int error = done == static_cast<std::size_t>(-1) ? errno : 0;
    // A character cut by the end of the block stays at the front: the first two bytes of a
    // surrogate pair wait here until the next read brings the other two.
    std::memmove(in_.data(), in, in_left);
    in_held_ = in_left;
    const std::size_t made = out_.size() - out_left;
    // What came before a fault is read first, so that the fault is met
    // on its own line.
    if (made > 0) {
      setg(out_.data(), out_.data(), out_.data() + made);
      return traits_type::to_int_type(*gptr());
    }
    if (error == EILSEQ) throw Utf16Error("bytes that are not UTF-16");
    // Before the source ends, EINVAL only means that more bytes are needed, and the loop reads on.
    if (error == EINVAL && ended_) throw Utf16Error("the file ends within a UTF-16 character");
  }
}

}  // namespace tovek::history
