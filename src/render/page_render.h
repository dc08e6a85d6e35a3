// SPDX-License-Identifier: MIT
// The page's answers, the refusals, the errors and what is wrong with a
// request: each one's sentence and JSON object.
#pragma once

#include <string>

#include "questions/answer.h"

namespace tovek::render {

std::string AnswerSentence(const questions::BracketAnswer& a);
std::string AnswerJson(const questions::BracketAnswer& a);
std::string AnswerSentence(const questions::RefusalAnswer& a);
std::string AnswerJson(const questions::RefusalAnswer& a);
std::string AnswerSentence(const questions::ErrorAnswer& a);
std::string AnswerJson(const questions::ErrorAnswer& a);
std::string AnswerSentence(const questions::UsageAnswer& a);
std::string AnswerJson(const questions::UsageAnswer& a);

}  // namespace tovek::render
