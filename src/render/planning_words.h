// SPDX-License-Identifier: MIT
// The words of planning that are names rather than sentences: the Kelly
// bet's name, which its sentence, its chart mark and the planner's heading
// share, and why the fixed amount is asked only for its capital.
#pragma once

#include <string>
#include <string_view>

namespace tovek::render {

// The growth-optimal bet rate's name.
inline constexpr std::string_view kKellyName = "ケリー基準";

// "定額には賭け率がないため、資金だけを答えます": where the bet rate's
// answers would stand on the fixed amount, in the page's own words.
std::string OnlyCapitalOfFixedAmount();

}  // namespace tovek::render
