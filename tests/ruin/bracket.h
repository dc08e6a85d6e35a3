// SPDX-License-Identifier: MIT
// What every bracket of both pages must satisfy, and its sentence.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ruin/ruin_outcome.h"
#include "ruin/ruin_text.h"

namespace tovek {

inline std::string Sentence(const RuinOutcome& outcome) {
  return BuildRuinText(outcome.Bounds().Lower, outcome.Bounds().Upper);
}

// 0 ≤ Lower ≤ Upper ≤ 100, and the sentence of the bounds.
inline void ExpectBracket(const RuinOutcome& outcome, const std::string& sentence) {
  ASSERT_TRUE(outcome.IsBounds()) << outcome.RefusalMessage();
  EXPECT_LE(0, outcome.Bounds().Lower);
  EXPECT_LE(outcome.Bounds().Lower, outcome.Bounds().Upper);
  EXPECT_LE(outcome.Bounds().Upper, 100);
  EXPECT_EQ(Sentence(outcome), sentence);
}

}  // namespace tovek
