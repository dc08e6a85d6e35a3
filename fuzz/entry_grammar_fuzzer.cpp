// SPDX-License-Identifier: MIT
// ParseEntryNumber on any text: an accepted text holds only the grammar's
// characters, a rejected one comes back verbatim, the caller's mode is left
// alone, and a value of the ordinary range survives FormatRuinPercent and a
// second reading to within half a unit of its last written digit.
#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "round_trip.h"
#include "ruin/decimal_separator.h"
#include "ruin/entry_grammar.h"
#include "ruin/errors.h"
#include "ruin/fixed_format.h"

namespace {

bool InAlphabet(const std::string& text, char separator) {
  for (const char c : text) {
    const bool ok = c == ' ' || c == '+' || c == '-' || c == 'e' || c == 'E' || c == separator ||
                    (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovek;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz::CallerMode mode(data[0]);
  SetDecimalSeparator(mode.separator);
  try {
    const long double value = ParseEntryNumber(text);
    mode.ExpectUnchanged();
    FUZZ_CHECK(InAlphabet(text, mode.separator));
    FUZZ_CHECK(fuzz::Harness([value] { return std::isfinite(value); }));
    tovek::fuzz::CheckRoundTrip(value, mode);
  } catch (const EConvertError& e) {
    mode.ExpectUnchanged();
    FUZZ_CHECK(e.Message() == fuzz::NotANumberMessage(text));
  }
  SetDecimalSeparator('.');
  return 0;
}
