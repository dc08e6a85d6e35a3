// SPDX-License-Identifier: MIT
#include "cli/command.h"

#include <gtest/gtest.h>

#include <array>

namespace tovek::cli {
namespace {

// Checks the step from a model's name and its entry texts to a result: names match exactly, case
// included, and RunCalculation reports bounds, refusals and errors alike as a kind with its text.
TEST(Command, ModelNames) {
  EXPECT_EQ(ModelFromName("fixed-amount"), Model::FixedAmount);
  EXPECT_EQ(ModelFromName("fixed-ratio"), Model::FixedRatio);
  EXPECT_EQ(ModelFromName("Fixed-Amount"), std::nullopt);
  EXPECT_EQ(ModelFromName(""), std::nullopt);
  EXPECT_EQ(EntryCount(Model::FixedAmount), 4u);
  EXPECT_EQ(EntryCount(Model::FixedRatio), 5u);
}

TEST(Command, EachKindOfOutcome) {
  const std::array<std::string_view, 4> bounds{"60", "10", "10", "200"};
  const CalculationResult b = RunCalculation(Model::FixedAmount, bounds);
  EXPECT_EQ(b.kind, ResultKind::Bounds);
  EXPECT_EQ(b.text, "0.020％＜破産確率≦0.030％");

  // A third entry of 100 is refused, where 5 would give bounds.
  const std::array<std::string_view, 5> refused{"40", "2", "100", "300", "50"};
  const CalculationResult r = RunCalculation(Model::FixedRatio, refused);
  EXPECT_EQ(r.kind, ResultKind::Refusal);
  EXPECT_EQ(r.text, "賭け率が不正です");  // no full stop on a refusal

  const std::array<std::string_view, 5> faulty{"40", "10", "1e-18", "300", "50"};
  const CalculationResult e = RunCalculation(Model::FixedRatio, faulty);
  EXPECT_EQ(e.kind, ResultKind::Error);
  EXPECT_EQ(e.text, "Floating point division by zero.");
}

TEST(Command, ConversionErrorKeepsEveryByteOfTheText) {
  // The length 4 keeps the bytes after the zero, where a plain C string would end. The literal is
  // split so that \0 and the digit 0 are not read as one octal escape.
  const std::string text("6\0" "0\xff", 4);
  const std::array<std::string_view, 4> entries{text, "10", "10", "200"};
  const CalculationResult e = RunCalculation(Model::FixedAmount, entries);
  EXPECT_EQ(e.kind, ResultKind::Error);
  EXPECT_EQ(e.text, "'" + text + "' is not a valid floating point value.");
}

}  // namespace
}  // namespace tovek::cli
