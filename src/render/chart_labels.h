// SPDX-License-Identifier: MIT
// The words of a sweep chart's marks: the planning answer each mark stands
// for, as its label reads.
#pragma once

#include <string>

#include "questions/answer.h"
#include "questions/description.h"

namespace tovek::render {

// "目標の資金 1363.55万円" or "目標の賭け率 2.5％".
std::string TargetMarkLabel(const questions::TargetAnswer& a);
// "ケリー基準 12.500％".
std::string KellyMarkLabel(const questions::KellyAnswer& a);
// "賭け率 5％": an entry's value as typed, in its label and unit, such as
// the bet rate the user chose on the chart of the bet rates.
std::string EntryMarkLabel(const questions::EntryWords& words, const std::string& text);

}  // namespace tovek::render
