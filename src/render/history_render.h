// SPDX-License-Identifier: MIT
// The answers of a trade history: ruin ever, at a stake, its doubt, the
// fan of its paths, ruin within a horizon and a drawdown, each one's
// sentence and JSON object.
#pragma once

#include <string>

#include "questions/answer.h"

namespace tovek::render {

std::string AnswerSentence(const questions::HistoryAnswer& a);
std::string AnswerJson(const questions::HistoryAnswer& a);
std::string AnswerSentence(const questions::StakeAnswer& a);
std::string AnswerJson(const questions::StakeAnswer& a);
std::string AnswerSentence(const questions::HistoryDoubtAnswer& a);
std::string AnswerJson(const questions::HistoryDoubtAnswer& a);
std::string AnswerSentence(const questions::FanAnswer& a);
std::string AnswerJson(const questions::FanAnswer& a);
std::string AnswerSentence(const questions::HistoryWithinAnswer& a);
std::string AnswerJson(const questions::HistoryWithinAnswer& a);
std::string AnswerSentence(const questions::HistoryDrawdownAnswer& a);
std::string AnswerJson(const questions::HistoryDrawdownAnswer& a);

}  // namespace tovek::render
