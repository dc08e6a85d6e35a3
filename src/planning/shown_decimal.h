// SPDX-License-Identifier: MIT
// The shown decimal under the names planning and the answers above it use:
// the planning answers search over shown decimals, and the renderer shows
// them from the ruin level without reaching into planning.
#pragma once

#include "ruin/shown_decimal.h"

namespace tovek::planning {

using tovek::kShownDigits;
using tovek::NextHigher;
using tovek::NextLower;
using tovek::RoundDown;
using tovek::RoundUp;
using tovek::ShownDecimal;
using tovek::ShownText;
using tovek::TypedDecimal;

}  // namespace tovek::planning
