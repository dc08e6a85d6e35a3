// SPDX-License-Identifier: MIT
// The answers of planning: the capital or the bet rate for a target, the
// growth-optimal bet and the doubt in a measured win rate, each one's
// sentence and JSON object.
#pragma once

#include <string>

#include "questions/answer.h"

namespace tovek::render {

std::string AnswerSentence(const questions::TargetAnswer& a);
std::string AnswerJson(const questions::TargetAnswer& a);
std::string AnswerSentence(const questions::KellyAnswer& a);
std::string AnswerJson(const questions::KellyAnswer& a);
std::string AnswerSentence(const questions::DoubtAnswer& a);
std::string AnswerJson(const questions::DoubtAnswer& a);

}  // namespace tovek::render
