// SPDX-License-Identifier: MIT
#include "ruin/ruin_text.h"

#include "ruin/fixed_format.h"

namespace tovek {

std::string BuildRuinText(Extended Lower, Extended Upper) {
  std::string text;
  text.reserve(48);  // two numbers of up to 11 bytes and 26 bytes of words
  text += FormatRuinPercent(Lower);
  text += "％＜破産確率≦";
  text += FormatRuinPercent(Upper);
  text += "％";
  return text;
}

}  // namespace tovek
