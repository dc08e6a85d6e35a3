// SPDX-License-Identifier: MIT
// The answers over time: ruin within a horizon, its curve, a goal before
// ruin and a drawdown from the peak, each one's sentence and JSON object.
#pragma once

#include <string>

#include "questions/answer.h"

namespace tovek::render {

std::string AnswerSentence(const questions::WithinAnswer& a);
std::string AnswerJson(const questions::WithinAnswer& a);
std::string AnswerSentence(const questions::WithinExactAnswer& a);
std::string AnswerJson(const questions::WithinExactAnswer& a);
std::string AnswerSentence(const questions::CurveAnswer& a);
std::string AnswerJson(const questions::CurveAnswer& a);
std::string AnswerSentence(const questions::GoalAnswer& a);
std::string AnswerJson(const questions::GoalAnswer& a);
std::string AnswerSentence(const questions::DrawdownAnswer& a);
std::string AnswerJson(const questions::DrawdownAnswer& a);
std::string AnswerSentence(const questions::DrawdownSimulatedAnswer& a);
std::string AnswerJson(const questions::DrawdownSimulatedAnswer& a);

}  // namespace tovek::render
