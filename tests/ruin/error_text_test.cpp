// SPDX-License-Identifier: MIT
#include "ruin/error_text.h"

#include <gtest/gtest.h>

#include "printable.h"
#include "support/test_names.h"

namespace tovek {
namespace {

struct FullStopCase {
  const char* message;
  const char* shown;
};

void PrintTo(const FullStopCase& c, std::ostream* os) { *os << Printable(c.message); }

class ErrorBoxFullStop : public ::testing::TestWithParam<FullStopCase> {};

// The last byte decides. Above "." (0x2E) a full stop is added; at or below it, as with ")" (0x29)
// or a blank (0x20), the message stays as it is. An empty message has no last byte and stays
// empty.
TEST_P(ErrorBoxFullStop, AppendedAfterCharactersAboveThePoint) {
  EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

// The "\xff" row requires the byte to be compared as unsigned: as a signed char it would be -1,
// sort below the point and get no full stop.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxFullStop,
    ::testing::Values(
        FullStopCase{"Floating point overflow", "Floating point overflow."},
        FullStopCase{"'abc' is not a valid floating point value",
                     "'abc' is not a valid floating point value."},
        FullStopCase{"ends.", "ends."}, FullStopCase{"ends)", "ends)"},
        FullStopCase{"ends,", "ends,"}, FullStopCase{"ends ", "ends "},
        FullStopCase{"ends-", "ends-"},   // 0x2D sorts before "."
        FullStopCase{"ends/", "ends/."},  // 0x2F sorts after it
        FullStopCase{"ends0", "ends0."},
        FullStopCase{"勝率", "勝率."},  // a double-byte character always gets one
        FullStopCase{"\xff", "\xff."}, FullStopCase{"", ""}),
    [](const ::testing::TestParamInfo<FullStopCase>& row) {
      return test_support::RowName(row.param.message);
    });

}  // namespace
}  // namespace tovek
