// SPDX-License-Identifier: MIT
// The answers of a trade history: its file read whole first, then the
// question asked of it. Each runs inside AnswerRequest's catch.
#pragma once

#include "planning/executor.h"
#include "questions/answer.h"
#include "questions/request.h"

namespace tovek::questions {

Answer HistoryAnswerOf(const Request& request);         // history HISTORY CAPITAL
Answer HistoryCapitalAnswerOf(const Request& request);  // capital history HISTORY TARGET
Answer HistoryKellyAnswerOf(const Request& request);    // kelly history HISTORY CAPITAL THRESHOLD
// stake history HISTORY BET_RATE CAPITAL THRESHOLD
Answer StakeAnswerOf(const Request& request);
// bet-rate history HISTORY CAPITAL THRESHOLD TARGET
Answer HistoryBetRateAnswerOf(const Request& request);
// doubt history HISTORY CAPITAL TARGET
Answer HistoryDoubtAnswerOf(const Request& request, planning::Executor& executor);

// fan HORIZON history HISTORY CAPITAL
Answer FanAnswerOf(const Request& request, planning::Executor& executor);

// within HORIZON|ever history HISTORY CAPITAL
Answer HistoryWithinAnswerOf(const Request& request, planning::Executor& executor);
// drawdown DRAWDOWN HORIZON history HISTORY CAPITAL
Answer HistoryDrawdownAnswerOf(const Request& request, planning::Executor& executor);

}  // namespace tovek::questions
