// SPDX-License-Identifier: MIT
#include "ruin/x87_arithmetic.h"

#include "ruin/errors.h"

namespace tovek::x87 {

void RaiseFault(std::uint16_t status) {
  // Only one fault can come from a single operation here; the order below
  // only matters if the status ever held more than one.
  if (status & kInvalidOperation) throw EInvalidOp();
  if (status & kZeroDivide) throw EZeroDivide();
  throw EOverflow();
}

}  // namespace tovek::x87
