// SPDX-License-Identifier: MIT
// The members that the JSON objects of several families share.
#pragma once

#include <string_view>

#include "questions/answer.h"
#include "render/json_writer.h"
#include "ruin/ruin_bracket.h"

namespace tovek::render {

// An answer's object, begun with its kind and question.
JsonObject Question(std::string_view question);

// "lower", "upper" and the bracket's "text".
JsonObject& BracketFields(JsonObject& json, const RuinBounds& b);

// A simulated proportion and its 95 ％ interval, in ％.
JsonObject& EstimateFields(JsonObject& json, const planning::Estimate& e);

}  // namespace tovek::render
