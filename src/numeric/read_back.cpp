// SPDX-License-Identifier: MIT
#include "numeric/read_back.h"

#include "ruin/decimal_separator.h"
#include "ruin/entry_grammar.h"

namespace tovek::numeric {

// Goes through the text itself, so the value carries the rounding of the shown digits, not the
// exact answer's.
Extended ReadBack(const ShownDecimal& shown) {
  try {
    return ParseEntryNumber(ShownText(shown, DecimalSeparator()));
  } catch (const EConvertError&) {
    throw EOverflow();
  }
}

}  // namespace tovek::numeric
