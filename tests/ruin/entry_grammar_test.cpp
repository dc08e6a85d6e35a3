// SPDX-License-Identifier: MIT
#include "ruin/entry_grammar.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "expect_error.h"
#include "printable.h"
#include "ruin/errors.h"
#include "separator_scope.h"
#include "support/test_names.h"

namespace tovek {
namespace {

struct AcceptCase {
  std::string text;
  long double value;  // compared bit for bit, sign of zero included
};

// Googletest prints a failing row through this overload. The texts include control characters and
// bytes that are not UTF-8, hence Printable.
void PrintTo(const AcceptCase& c, std::ostream* os) { *os << Printable(c.text); }

// Serves both tables, since it needs only a member called text. Googletest accepts only unique,
// non-empty test names of ASCII letters, digits and underscores, so texts such as "+.5" cannot be
// names as they stand.
template <typename Case>
std::string TextName(const ::testing::TestParamInfo<Case>& row) {
  return test_support::RowName(row.param.text);
}

class EntryGrammarAccepts : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(EntryGrammarAccepts, Value) {
  // A refusal is thrown as an exception, so a row that is wrongly refused fails here and never
  // reaches the comparisons.
  const long double value = ParseEntryNumber(GetParam().text);
  // An exact comparison with no tolerance: a result one unit off in the last place fails, which is
  // what makes the rounding rows count.
  EXPECT_EQ(value, GetParam().value);
  // -0.0 equals 0.0 under ==, so the sign needs its own check. Without it "-0" and "-1e-4999"
  // would pass even if the minus were lost.
  EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
}

// Literals below are rounded to nearest by the compiler, so each row also
// checks correct rounding.
INSTANTIATE_TEST_SUITE_P(
    Texts, EntryGrammarAccepts,
    ::testing::Values(
        AcceptCase{"60", 60}, AcceptCase{"+60", 60}, AcceptCase{"60.", 60},
        AcceptCase{"6e1", 60}, AcceptCase{"6E+1", 60}, AcceptCase{"600e-1", 60},
        AcceptCase{"0060", 60},
        AcceptCase{"1e0005", 100000},  // leading zeros of the exponent count for nothing
        AcceptCase{"   60   ", 60},
        AcceptCase{".5", 0.5L}, AcceptCase{"+.5", 0.5L},
        AcceptCase{".", 0}, AcceptCase{".e5", 0},  // a lone separator is zero
        AcceptCase{"-0", -0.0L}, AcceptCase{"-.", -0.0L},
        AcceptCase{"1e", 1}, AcceptCase{"1e+", 1}, AcceptCase{"1e-", 1},
        // The leading zero keeps the exponent below 500 until its last digit.
        AcceptCase{"1e0500", 1e500L},
        AcceptCase{"1e4932", 1e4932L},  // just below the largest extended real
        AcceptCase{"1e-4999", 0},
        AcceptCase{"-1e-4999", -0.0L},
        AcceptCase{"1e-4940", 1e-4940L},  // subnormal, not zero
        AcceptCase{"0.1", 0.1L}, AcceptCase{"12.34567", 12.34567L},
        AcceptCase{"99.99999", 99.99999L}, AcceptCase{"3e-18", 3e-18L},
        // Nineteen and more digits are still correctly rounded.
        AcceptCase{"1234567890123456789", 1234567890123456789.0L},
        AcceptCase{"0.300000000000000000000000000000000001", 0.3L},
        AcceptCase{std::string(400, '0') + "7", 7},
        AcceptCase{"0." + std::string(4000, '0') + "1e4000", 0.1L},
        AcceptCase{"11897314953572317650e4913", LDBL_MAX}),
    TextName<AcceptCase>);

// The text is a std::string so that a row can hold a NUL. The member why explains the row to a
// reader; the expected message is built from the text alone.
struct RejectCase {
  std::string text;
  const char* why;
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << Printable(c.text); }

class EntryGrammarRejects : public ::testing::TestWithParam<RejectCase> {};

// Every refusal has the same type and wording, whether the text is malformed or its value out of
// range. The text is quoted untrimmed, so three blanks appear as three blanks between the quotes.
TEST_P(EntryGrammarRejects, NamesTheTextVerbatim) {
  EXPECT_THROW_MSG(ParseEntryNumber(GetParam().text), EConvertError,
                   "'" + GetParam().text + "' is not a valid floating point value");
}

// The exponent takes another digit only while it is below 500. In "1e4999" it stands at 499, takes
// the last 9 and is then out of range; in "1e5000" it has reached 500, so the final 0 is left over
// as stray text. The NUL row passes its length, since a plain C string would end at "6", a valid
// number. Its literal is split because "\00" would be read as one octal escape, and the
// ideographic space is split from "60" because a hex escape would take in those digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, EntryGrammarRejects,
    ::testing::Values(
        RejectCase{"1e4999", "beyond the extended range"},
        RejectCase{"2e4932", "beyond the extended range"},
        RejectCase{"-2e4932", "beyond the extended range, negative"},
        RejectCase{"1e5000", "the fourth exponent digit is left over"},
        RejectCase{"1e-5000", "the fourth exponent digit is left over"},
        RejectCase{"", "empty"}, RejectCase{"   ", "blanks only"},
        RejectCase{"+", "a lone sign"}, RejectCase{"-", "a lone sign"},
        RejectCase{"e5", "no digit before the exponent"},
        RejectCase{"- 60", "blank after the sign"}, RejectCase{"6 0", "blank inside"},
        RejectCase{"1 e5", "blank before the exponent"}, RejectCase{"1.5e3.2", "fractional exponent"},
        RejectCase{"+-5", "two signs"}, RejectCase{"1..5", "two separators"},
        RejectCase{"1,000", "thousands separator"}, RejectCase{"60%", "percent sign"},
        RejectCase{"60％", "full-width percent sign"},
        RejectCase{"６０", "full-width digits"}, RejectCase{"０．５", "full-width point"},
        RejectCase{"0．5", "full-width point"}, RejectCase{"0。5", "ideographic full stop"},
        RejectCase{"－60", "full-width minus"}, RejectCase{"＋60", "full-width plus"},
        RejectCase{"60\t", "a tab is not a blank"},
        RejectCase{"\xE3\x80\x80" "60", "an ideographic space is not a blank"},
        RejectCase{"0x10", "hexadecimal"}, RejectCase{"$10", "currency"},
        RejectCase{"INF", "infinity"}, RejectCase{"NAN", "not a number"},
        RejectCase{"%s%n", "never a format string"},
        RejectCase{std::string("6\0" "0", 3), "an embedded NUL"},
        RejectCase{"\xff\xfe", "bytes that are not UTF-8"}),
    TextName<RejectCase>);

// The comma replaces the point and does not join it: while it is in force "0.5" is refused. In
// ",5e1" the missing whole part counts as zero, giving 0.5 times 10, which is 5.
TEST(EntryGrammar, CommaSeparator) {
  SeparatorScope comma(',');
  EXPECT_EQ(ParseEntryNumber("0,5"), 0.5L);
  EXPECT_EQ(ParseEntryNumber(",5e1"), 5);
  EXPECT_THROW_MSG(ParseEntryNumber("0.5"), EConvertError,
                   "'0.5' is not a valid floating point value");
}

}  // namespace
}  // namespace tovek
