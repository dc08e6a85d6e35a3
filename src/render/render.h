// SPDX-License-Identifier: MIT
// The one renderer: any typed answer as the sentence, the batch's TSV row
// and the JSON object.
#pragma once

#include <string>
#include <string_view>

#include "questions/answer.h"
#include "questions/sweep.h"

namespace tovek::render {

// "bounds", "answer", "refusal", "error" or "usage".
std::string_view KindName(const questions::Answer& answer);

// The result sentence in the window's words, with the region's decimal
// separator; or the refusal, the error as the error box shows it, or what
// is wrong with the request.
std::string Sentence(const questions::Answer& answer);

// One JSON object, its numbers with all their digits and ".".
std::string Json(const questions::Answer& answer);

// A batch line's answer: the kind, a tab, the sentence.
std::string BatchRow(const questions::Answer& answer);

// A batch's blank line or comment under --json, so that the output stays
// one object a line.
std::string BlankJson();
std::string CommentJson(std::string_view line);

// A sweep as a TSV table (value, kind, lower, upper, text) or JSON lines.
inline constexpr std::string_view kSweepTsvHeader = "value\tkind\tlower\tupper\ttext";
std::string SweepTsv(const questions::SweepRow& row);
std::string SweepJson(const questions::SweepRow& row);

// A curve's rows as a TSV table (bets, lower, upper, text) or JSON lines.
inline constexpr std::string_view kCurveTsvHeader = "bets\tlower\tupper\ttext";
std::string CurveTsv(const planning::CurvePoint& point);
std::string CurveJson(const planning::CurvePoint& point);

}  // namespace tovek::render
