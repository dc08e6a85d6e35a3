// SPDX-License-Identifier: MIT
// What every fuzz target checks besides "no crash": a hostile caller's
// floating-point mode comes back untouched, and each outcome is one of the
// three things a calculation may give.
#pragma once

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ruin/floating_point_mode.h"
#include "support/floating_point_state.h"

#define FUZZ_CHECK(condition)                                                   \
  do {                                                                          \
    if (!(condition)) {                                                         \
      std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, \
                   __LINE__);                                                   \
      std::abort();                                                             \
    }                                                                           \
  } while (false)

namespace tovek::fuzz {

using test_support::CurrentFloatingPointState;
using test_support::FloatingPointState;

// Runs the harness's own classifications and sums in the calculation's mode,
// so that neither the caller's precision nor their flags (a subnormal
// raises the denormal-operand flag just by being compared) reach the checks
// or the caller.
template <typename Sums>
auto Harness(Sums sums) {
  FloatingPointModeGuard mode;
  // GCC moves arithmetic across calls even with -frounding-math, so without
  // these barriers it starts the sums before the guard or finishes them
  // after it, in the caller's mode. The first makes the captures, and all
  // memory, new after the guard begins; the second needs the result before
  // it ends.
  __asm__ volatile("" : : "m"(sums) : "memory");
  auto result = sums();
  __asm__ volatile("" : "+m"(result));
  return result;
}

// The first byte of an input is the caller's mode: bits 0-1 the x87
// rounding, bits 2-3 its precision (64, 53, 24, 64 bits), bit 4 inexact and
// underflow already raised, bit 5 "," as the decimal separator. "@" is the
// plain mode with ".".
struct CallerMode {
  explicit CallerMode(std::uint8_t selector) : separator((selector & 0x20) ? ',' : '.') {
    std::fegetenv(&saved_);
    static constexpr std::uint16_t kPrecision[] = {0x300, 0x200, 0x000, 0x300};
    const std::uint16_t control = static_cast<std::uint16_t>(
        0x007F | kPrecision[(selector >> 2) & 3] | ((selector & 3) << 10));
    test_support::SetX87ControlWord(control);
    if (selector & 0x10) std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
    before = CurrentFloatingPointState();
  }
  ~CallerMode() { std::fesetenv(&saved_); }
  CallerMode(const CallerMode&) = delete;
  CallerMode& operator=(const CallerMode&) = delete;

  void ExpectUnchanged() const {
    const FloatingPointState now = CurrentFloatingPointState();
    if (now == before) return;
    std::fprintf(stderr, "x87 control %04x -> %04x, flags %02x -> %02x, mxcsr %08x -> %08x\n",
                 before.x87_control, now.x87_control, before.x87_flags, now.x87_flags,
                 before.mxcsr, now.mxcsr);
    FUZZ_CHECK(now == before);
  }

  char separator;
  FloatingPointState before{};

 private:
  std::fenv_t saved_;
};

// `count` entry texts from the rest of the input, separated by tabs; the
// last one takes whatever is left, tabs included, and missing ones are empty.
inline std::vector<std::string> EntryTexts(std::string_view rest, std::size_t count) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const std::size_t tab = rest.find('\t');
    texts.emplace_back(rest.substr(0, tab));
    rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
  }
  texts.emplace_back(rest);
  return texts;
}

inline std::string NotANumberMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}

}  // namespace tovek::fuzz
