// SPDX-License-Identifier: MIT
// The result sentence, such as 0.020％＜破産確率≦0.030％.
#pragma once

#include <string>

#include "ruin/extended.h"

namespace tovek {

// Lower stands on the left, Upper on the right; no blank, no line break.
// UTF-8.
std::string BuildRuinText(Extended Lower, Extended Upper);

}  // namespace tovek
