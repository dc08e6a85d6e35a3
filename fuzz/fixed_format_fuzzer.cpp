// SPDX-License-Identifier: MIT
// FormatRuinPercent on every 80-bit pattern, the encodings that are no
// number at all (pseudo-NaNs, unnormals) included: it never fails, writes
// only the fixed format's characters, leaves the caller's mode alone, and
// reads back to within half a unit of its last digit.
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "round_trip.h"
#include "ruin/decimal_separator.h"
#include "ruin/fixed_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovek;
  if (size < 11) return 0;
  long double value = 0;
  std::memcpy(&value, data + 1, 10);
  fuzz::CallerMode mode(data[0]);
  SetDecimalSeparator(mode.separator);
  const std::string text = FormatRuinPercent(value);
  mode.ExpectUnchanged();
  FUZZ_CHECK(!text.empty() && text.size() < 16);
  for (const char c : text) {
    FUZZ_CHECK((c >= '0' && c <= '9') || c == '-' || c == 'E' || c == mode.separator ||
               text == "NAN" || text == "INF" || text == "-INF");
  }
  fuzz::CheckRoundTrip(value, mode);
  SetDecimalSeparator('.');
  return 0;
}
