// ParseEntryNumber on any text: an accepted text holds only the grammar's
// characters, a rejected one comes back verbatim, the caller's mode is left
// alone, and a value of the ordinary range survives FormatRuinPercent and a
// second reading to within half a unit of its last written digit.
#include <cmath>
#include <string>

#include "decimal_separator.h"
#include "entry_grammar.h"
#include "errors.h"
#include "fixed_format.h"
#include "fuzz_support.h"

namespace {

bool InAlphabet(const std::string& text, char separator) {
  for (const char c : text) {
    const bool ok = c == ' ' || c == '+' || c == '-' || c == 'e' || c == 'E' || c == separator ||
                    (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

// Half a unit of the last digit FormatRuinPercent keeps: the third decimal
// below 100, the fifth significant digit from 100 to 99999.
long double HalfUnitOfTheLastDigit(long double magnitude) {
  if (magnitude < 100) return 0.0005L;
  if (magnitude < 1000) return 0.005L;
  if (magnitude < 10000) return 0.05L;
  return 0.5L;
}

// The harness's own arithmetic raises flags of its own, so the mode is
// checked around each call and renewed after the sums.
void CheckRoundTrip(long double value, tovek::fuzz::CallerMode& mode) {
  const long double magnitude = std::fabs(value);
  if (!(magnitude < 99999.5L)) return;  // beyond: the scientific form
  mode.Renew();
  const std::string text = tovek::FormatRuinPercent(value);
  mode.ExpectUnchanged();
  const long double back = tovek::ParseEntryNumber(text);
  mode.ExpectUnchanged();
  // The rounding looks at the 18-digit form, which may itself lie 5e-18
  // relative away from the value.
  const long double allowed = HalfUnitOfTheLastDigit(magnitude) * (1 + 1e-15L) + magnitude * 1e-17L;
  FUZZ_CHECK(std::fabs(back - value) <= allowed);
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
    FUZZ_CHECK(!std::isnan(value) && !std::isinf(value));
    CheckRoundTrip(value, mode);
  } catch (const EConvertError& e) {
    mode.ExpectUnchanged();
    FUZZ_CHECK(e.Message() == fuzz::NotANumberMessage(text));
  }
  SetDecimalSeparator('.');
  return 0;
}
