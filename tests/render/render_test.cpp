// SPDX-License-Identifier: MIT
// One renderer: the sentence, the batch row and the JSON object of each
// kind of answer.
#include "render/render.h"

#include <gtest/gtest.h>

#include <limits>

#include "questions/ask.h"
#include "render/json_writer.h"
#include "support/strict_json.h"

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

// JSON has no infinity and no NaN: the value is null, and a member beside
// it says why, so a strict parser reads every answer.
TEST(JsonWriter, NumbersThatAreNotFiniteAreNullWithTheirReason) {
  const Extended inf = std::numeric_limits<Extended>::infinity();
  JsonObject json;
  json.Number("up", inf).Number("down", -inf).Number("nan", std::numeric_limits<Extended>::quiet_NaN());
  json.Number("theta", inf, "a resample without a loss").Number("finite", 2.5L);
  EXPECT_EQ(json.Text(),
            "{\"up\":null,\"up_reason\":\"infinite\",\"down\":null,\"down_reason\":\"negative infinite\","
            "\"nan\":null,\"nan_reason\":\"undefined\",\"theta\":null,\"theta_reason\":\"a resample without "
            "a loss\",\"finite\":2.5}");
  EXPECT_EQ(JsonNumber(inf), "null");
  EXPECT_EQ(test::StrictJson::Check(json.Text()), "");
}

// Counts are read by scripts as integers: 10000000, never 1e+07.
TEST(JsonWriter, WholeValuesAreWrittenInAllTheirDigits) {
  struct Row {
    Extended value;
    std::string text;
  };
  const Row rows[] = {{1e7L, "10000000"},   {-2e9L, "-2000000000"}, {18446744073709551615.0L, "18446744073709551615"},
                      {1.5e7L, "15000000"}, {0.5L, "0.5"},          {1e20L, "1e+20"},
                      {1e-7L, "1e-07"},     {0.0L, "0"}};
  for (const Row& row : rows) EXPECT_EQ(JsonNumber(row.value), row.text) << row.text;
  const std::string doubt = Json(Ask({"doubt", "fixed-amount", "10000000", "6000000", "1", "1", "10"}));
  EXPECT_NE(doubt.find("\"wins\":6000000,\"bets\":10000000,"), std::string::npos) << doubt;
}

// Goal ever whose work runs out far from both barriers, with a drift too
// strong for the bound by squares, has no upper bound of its expected bets.
TEST(Json, AnUnboundedNumberOfAnAnswerParsesStrictly) {
  const std::string json =
      Json(Ask({"goal", "2500", "ever", "fixed-amount", "51", "10", "10", "2000"}, {questions::Option("work", "100000")}));
  EXPECT_EQ(test::StrictJson::Check(json), "") << json;
  EXPECT_NE(json.find("\"bets_upper\":null,\"bets_upper_reason\":\"infinite\""), std::string::npos) << json;
}

// The checker the CLI tests and the batch fuzzer rely on refuses what a
// lax parser would take.
TEST(StrictJson, RefusesWhatIsNotJson) {
  for (const std::string_view good : {"{}", "[]", "0", "-0.5e-3", "{\"a\":[1,true,null,\"\\u00e9\\n\"]}", " \"確率\" "}) {
    EXPECT_EQ(test::StrictJson::Check(good), "") << good;
  }
  const std::string deep = std::string(70, '[') + std::string(70, ']');
  for (const std::string_view bad :
       {std::string_view(""), std::string_view("inf"), std::string_view("-inf"), std::string_view("nan"),
        std::string_view("NaN"), std::string_view("Infinity"), std::string_view("-Infinity"),
        std::string_view("{\"x\":inf}"), std::string_view("{\"x\":nan}"), std::string_view("1e"),
        std::string_view("1e+"), std::string_view("01"), std::string_view(".5"), std::string_view("5."),
        std::string_view("+1"), std::string_view("{\"a\":1,}"), std::string_view("[1,]"), std::string_view("{a:1}"),
        std::string_view("{\"a\" 1}"), std::string_view("\"\t\""), std::string_view("\"\\x\""),
        std::string_view("\"\xff\""), std::string_view("{} {}"), std::string_view("\"open"),
        std::string_view("tru"), std::string_view(deep)}) {
    EXPECT_NE(test::StrictJson::Check(bad), "") << bad;
  }
  EXPECT_EQ(test::StrictJsonLines("{}\n[1]\n"), "");
  EXPECT_EQ(test::StrictJsonLines("{}\n{\"x\":inf}"), "line 2: a number without its digits at byte 5");
}

}  // namespace
}  // namespace tovek::render
