// SPDX-License-Identifier: MIT
// A page's answers over ranges of its entries: the heat map's grid as a
// sentence and as a JSON object.
#pragma once

#include <string>

#include "questions/answer.h"

namespace tovek::render {

std::string AnswerSentence(const questions::HeatmapAnswer& a);
std::string AnswerJson(const questions::HeatmapAnswer& a);

}  // namespace tovek::render
