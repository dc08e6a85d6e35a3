// SPDX-License-Identifier: MIT
// A planning answer as it is shown: the toolbox's shown decimal, under the
// names the planning answers and those above them use.
#pragma once

#include "numeric/shown_decimal.h"

namespace tovek::planning {

using numeric::kShownDigits;
using numeric::NextHigher;
using numeric::NextLower;
using numeric::RoundDown;
using numeric::RoundUp;
using numeric::ShownDecimal;
using numeric::ShownText;
using numeric::TypedDecimal;

}  // namespace tovek::planning
