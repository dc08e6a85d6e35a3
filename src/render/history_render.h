// SPDX-License-Identifier: MIT
// The answers of a trade history: ruin ever, at a stake, its doubt, the
// fan of its paths, ruin within a horizon and a drawdown, each one's
// sentence and JSON object.
#pragma once

#include <string>

#include "questions/answer.h"
#include "render/json_writer.h"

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

// The trades read and the lines skipped, as every answer of a history
// gives them: for the capital, the bet rate and the Kelly bet of one,
// whose objects are otherwise a page's.
JsonObject& HistoryCountsFields(JsonObject& json, const questions::HistoryCounts& counts);

}  // namespace tovek::render
