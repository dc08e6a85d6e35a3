// SPDX-License-Identifier: MIT
// One renderer: the sentence, the batch row and the JSON object of each
// kind of answer.
#include "render/render.h"

#include <gtest/gtest.h>

#include "questions/ask.h"
#include "render/json_writer.h"

namespace tovek::render {
namespace {

using questions::Ask;

TEST(Json, PageFormsGiveEveryDigitOfTheirBounds) {
  EXPECT_EQ(Json(Ask({"fixed-amount", "60", "10", "10", "200"})),
            "{\"kind\":\"bounds\",\"lower\":0.02004858359513749765,"
            "\"upper\":0.030072874944585489367,\"text\":\"0.020％＜破産確率≦0.030％\"}");
  // Shown as 0.000％, but a script still learns how far from 0 it is.
  const std::string tiny = Json(Ask({"fixed-amount", "60", "10", "10", "2000"}));
  EXPECT_NE(tiny.find("e-"), std::string::npos) << tiny;
}

TEST(Json, AnswersCarryTheirNumbersAndSentence) {
  const std::string capital = Json(Ask({"capital", "fixed-amount", "60", "10", "10", "1"}));
  EXPECT_EQ(capital.rfind("{\"kind\":\"answer\",\"question\":\"capital\",\"target\":1,\"capital\":113.578,\"exact\":", 0),
            0u)
      << capital;
  EXPECT_NE(capital.find("\"sentence\":\"破産確率を1.000％以下にする資金"), std::string::npos);
  EXPECT_EQ(Json(Ask({"kelly", "30", "2", "300", "50"})),
            "{\"kind\":\"refusal\",\"message\":\"成長率が正になる賭け率はありません\"}");
  // JSON is UTF-8: a byte that is not stands as U+FFFD.
  EXPECT_EQ(Json(Ask({"capital", "fixed-amount", "\xff", "10", "10", "1"})),
            "{\"kind\":\"error\",\"message\":\"'\\ufffd' is not a valid floating point value.\"}");
  EXPECT_EQ(Json(Ask({"fixed-amount", "60"})),
            "{\"kind\":\"usage\",\"message\":\"fixed-amount takes 4 entries, got 1\"}");
  const std::string kelly = Json(Ask({"kelly", "40", "2", "300", "50"}));
  EXPECT_NE(kelly.find("\"at_rate\":{\"lower\":"), std::string::npos) << kelly;
  const std::string doubt = Json(Ask({"doubt", "fixed-amount", "1000", "600", "10", "10", "200"}));
  EXPECT_NE(doubt.find("\"bets_to_trust\":106,\"bets_to_trust_beyond_search\":false"), std::string::npos) << doubt;
}

TEST(BatchRow, KindTabSentence) {
  EXPECT_EQ(BatchRow(Ask({"fixed-ratio", "40", "2", "5", "300", "50"})), "bounds\t0.433％＜破産確率≦0.504％");
  EXPECT_EQ(BatchRow(Ask({"fixed-ratio", "40", "2", "100", "300", "50"})), "refusal\t賭け率が不正です");
  EXPECT_EQ(BlankJson(), "{\"kind\":\"blank\"}");
  EXPECT_EQ(CommentJson("  # a \"note\""), "{\"kind\":\"comment\",\"text\":\"  # a \\\"note\\\"\"}");
}

TEST(JsonWriter, StringsNumbersAndNesting) {
  JsonObject inner;
  inner.Whole("n", 18446744073709551615u).Null("none");
  JsonObject outer;
  outer.String("s", "a\tb\x01\x7f").Number("x", 0.1L).Bool("yes", true).Object("in", inner).Raw("d", "1.5e-32");
  EXPECT_EQ(outer.Text(),
            "{\"s\":\"a\\u0009b\\u0001\\u007f\",\"x\":0.1,\"yes\":true,"
            "\"in\":{\"n\":18446744073709551615,\"none\":null},\"d\":1.5e-32}");
  EXPECT_EQ(JsonObject().Text(), "{}");
}

TEST(JsonWriter, NumbersReadBackToTheSameExtendedValue) {
  for (const Extended value : {0.1L, 1.0L / 3, 4e-4951L, 1.18e4932L, 100.0L, 0x1.fffffffffffffffep-1L}) {
    const std::string text = JsonNumber(value);
    EXPECT_EQ(std::strtold(text.c_str(), nullptr), value) << text;
  }
}

}  // namespace
}  // namespace tovek::render
