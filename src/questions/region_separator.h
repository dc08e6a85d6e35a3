// SPDX-License-Identifier: MIT
// Entries are read and answers written with the region's decimal
// separator (LC_NUMERIC), which a program reads once as it starts.
#pragma once

#include "ruin/decimal_separator.h"

namespace tovek::questions {

inline void ReadRegionsDecimalSeparator() noexcept { ReadDecimalSeparator(); }

}  // namespace tovek::questions
