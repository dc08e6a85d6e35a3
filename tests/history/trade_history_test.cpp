// SPDX-License-Identifier: MIT
// Reading a trade history: lists and tables, Japanese exports, and the
// errors that name where a history is wrong.
#include "history/trade_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <random>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace tovek::history {
namespace {

TradeHistory Read(const std::string& text, HistoryFormat format = {}) {
  std::istringstream in(text);
  return ReadTradeHistory(in, format);
}

std::string ErrorOf(const std::string& text, HistoryFormat format = {}) {
  try {
    Read(text, format);
  } catch (const HistoryError& e) {
    return e.what();
  }
  return "no error";
}

// The figure in its own unit, or nothing when the text is not one.
std::optional<Extended> FigureValue(std::string_view text) {
  const auto read = ReadTradeFigure(text);
  if (!std::holds_alternative<TradeFigure>(read)) return std::nullopt;
  return ManYenOf(std::get<TradeFigure>(read).value, 0);
}

std::string UnitOf(std::string_view text) {
  const auto read = ReadTradeFigure(text);
  if (!std::holds_alternative<TradeFigure>(read)) return "not a figure";
  const std::optional<TradeUnit>& unit = std::get<TradeFigure>(read).unit;
  return unit ? std::string(unit->name) : "";
}

TEST(TradeFigure, ReadsWhatExportsWrite) {
  const struct {
    const char* text;
    Extended value;
  } table[] = {
      {"12", 12},          {"-3.5", -3.5L},       {"+7", 7},        {"▲1,234", -1234},     {"△20", -20},
      {"1,234,567.25", 1234567.25L}, {" 15円 ", 15}, {"▲1,500円", -1500}, {".5", 0.5L},   {"1e3", 1000},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    const std::optional<Extended> figure = FigureValue(row.text);
    ASSERT_TRUE(figure.has_value());
    EXPECT_EQ(*figure, row.value);
  }
  for (const char* bad : {"", "abc", "12x", "1,23", "12,3456", ",123", "1,,234", "--3", "▲-3", "inf", "nan",
                          "1.2,345", "円"}) {
    EXPECT_FALSE(FigureValue(bad).has_value()) << bad;
  }
}

// Japanese exports write a loss with any of five minus signs or in
// parentheses, and digits, commas and blanks in full width.
TEST(TradeFigure, ReadsJapaneseForms) {
  const struct {
    const char* text;
    Extended value;
    const char* unit;
  } table[] = {
      {"−8,000", -8000, ""},          {"－4,500", -4500, ""},        {"(6,000)", -6000, ""},
      {"（６，０００）", -6000, ""},   {"１２，０００", 12000, ""},    {"\u3000１２．５\u3000", 12.5L, ""},
      {"¥1,000", 1000, "円"},          {"￥1,000", 1000, "円"},        {"-¥2,500", -2500, "円"},
      {"¥-2,500", -2500, "円"},        {"(¥600)", -600, "円"},         {"▲￥３００", -300, "円"},
      {"-9,000円", -9000, "円"},       {"(6,000円)", -6000, "円"},     {"(6,000)円", -6000, "円"},
      {"12千円", 12, "千円"},          {"1.5万円", 1.5L, "万円"},      {"3百万円", 3, "百万円"},
      {"▲2億円", -2, "億円"},          {"¥1,000円", 1000, "円"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    const std::optional<Extended> figure = FigureValue(row.text);
    ASSERT_TRUE(figure.has_value());
    EXPECT_EQ(*figure, row.value);
    EXPECT_EQ(UnitOf(row.text), row.unit);
  }
  for (const char* bad : {"(-6,000)", "(6,000", "¥1,000万円", "−−3", "¥", "()", "１,２３", "12 000"}) {
    EXPECT_FALSE(FigureValue(bad).has_value()) << bad;
  }
}

// The decimal as typed, not its binary rounding: 0.1 is 1×10^-1.
TEST(TradeFigure, KeepsTheDecimalExactly) {
  const struct {
    const char* text;
    TradeDecimal decimal;
  } table[] = {
      {"0.1", {1, -1}},           {"-12,500", {-125, 2}},   {"1,234.50", {12345, -1}},
      {"0.000", {0, 0}},          {"7e-3", {7, -3}},        {"123456789012345678", {123456789012345678, 0}},
      {"1.2e+5", {12, 4}},        {"▲0.30", {-3, -1}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    const auto read = ReadTradeFigure(row.text);
    ASSERT_TRUE(std::holds_alternative<TradeFigure>(read));
    EXPECT_EQ(std::get<TradeFigure>(read).value, row.decimal);
  }
  EXPECT_EQ(std::get<FigureFault>(ReadTradeFigure("1234567890123456789")), "has more than 18 significant digits");
  // 万円 from 円 in one correct rounding, as 12500/10000 rounds.
  EXPECT_EQ(ManYenOf({125, 2}, -4), 12500 / 10000.0L);
  EXPECT_EQ(ManYenOf({1, -1}, 0), 0.1L);
  EXPECT_FALSE(ManYenOf({1, 4932}, 4).has_value());
}

// Scaled exactly and rounded once, ManYenOf is the correctly rounded
// conversion of the decimal text, whichever way it computes.
TEST(TradeFigure, ManYenIsTheCorrectlyRoundedDecimal) {
  std::mt19937_64 random(20261225);
  std::uniform_int_distribution<std::int64_t> significand(-999'999'999'999'999'999, 999'999'999'999'999'999);
  std::uniform_int_distribution<int> exponent(-40, 40);
  for (std::size_t i = 0; i < 20000; ++i) {
    const TradeDecimal decimal{significand(random) >> (i % 60), exponent(random)};
    const int power = std::array{-4, -1, 0, 2, 4}[i % 5];
    const std::string text =
        std::to_string(decimal.significand) + "e" + std::to_string(decimal.exponent + power);
    Extended expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(ManYenOf(decimal, power), expected) << text;
  }
}

// The sum as written, whatever the binary roundings of its figures: in
// any notation, any unit and any number of digits the reader keeps.
TEST(TradeHistory, SumsTheFiguresAsWritten) {
  const struct {
    const char* text;
    int sign;
  } table[] = {
      {"0.3\n-0.1\n-0.1\n-0.1\n", 0},
      {"3,000円\n▲1,000\n-1000\n△1000\n", 0},
      {"3e-1\n-.1\n-0.10\n-100e-3\n", 0},
      {"0.300000000000000001\n-0.1\n-0.1\n-0.1\n", 1},
      {"0.3\n-0.1\n-0.1\n-0.100000000000000001\n", -1},
      {"1e4000\n1e-4000\n-1e4000\n", 1},
      {"0e-99999\n0\n", 0},
      {"", 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Read(row.text).sum.Sign(), row.sign);
  }
  HistoryFormat skipping;
  skipping.skip_bad = true;
  EXPECT_EQ(Read("0.3\nx\n-0.1\n-0.1\n-0.1\n", skipping).sum.Sign(), 0);
}

TEST(TradeHistory, AListOfNumbersSkipsBlankLines) {
  const TradeHistory h = Read("12\n\n-5\r\n  3.25 \n");
  EXPECT_EQ(h.results, (std::vector<Extended>{12, -5, 3.25L}));
  EXPECT_EQ(h.skipped.count, 0u);
}

// A broker's export as it comes: a byte-order mark, a header, quoted
// thousands separators, ▲ for minus, a blank line and a bad line.
constexpr const char* kExport =
    "\xEF\xBB\xBF" "約定日,銘柄,損益（円）,備考\n"
    "2026/01/05,7203,\"12,500\",\n"
    "2026/01/06,6758,\"▲8,000\",\"損切り, 早め\"\n"
    "\n"
    "2026/01/07,9984,\"3,250円\",\n"
    "2026/01/08,7203,取消,\n";

TEST(TradeHistory, AJapaneseExportByColumnName) {
  HistoryFormat format;
  format.column = "損益（円）";
  ASSERT_TRUE(SetHistoryUnit("円", format));
  EXPECT_EQ(ErrorOf(kExport, format), "line 6, column 損益（円）: '取消' is not a number");
  format.skip_bad = true;
  const TradeHistory h = Read(kExport, format);
  EXPECT_EQ(h.results, (std::vector<Extended>{12500 / 10000.0L, -8000 / 10000.0L, 3250 / 10000.0L}));
  EXPECT_EQ(h.skipped.count, 1u);
  format.column = "3";  // by number, the same column
  EXPECT_EQ(Read(kExport, format).results.size(), 3u);
}

TEST(TradeHistory, ATableSplitAtTabsByItsOnlyColumn) {
  EXPECT_EQ(Read("profit\n5\n-2\n").results, (std::vector<Extended>{5, -2}));
  HistoryFormat format;
  format.column = "pnl";
  EXPECT_EQ(Read("date\tpnl\n1\t5\n2\t-2,000\n", format).results, (std::vector<Extended>{5, -2000}));
}

TEST(TradeHistory, ErrorsNameTheLineAndWhatIsWrong) {
  const struct {
    const char* text;
    std::optional<std::string> column;
    const char* error;
  } table[] = {
      {"a,b\n1,2\n", std::nullopt, "the table has 2 columns (a, b): choose one with --column"},
      {"a,b\n1,2\n", "c", "the table has no column 'c'"},
      {"a,b\n1,2\n", "3", "the table has no column '3'"},
      {"a,b\n1,2\n3\n", "b", "line 3, there is no column b: the line has 1 fields"},
      {"a,b\n1,\"2\n", "b", "line 2: a quoted field is not closed by the end of the file"},
      {"a,b\n1,\"2\"x\n", "b", "line 2, field 2: text follows its closing quote"},
      {"a,b\n1,2\"\n", "b",
       "line 2, field 2 holds a quote but is not quoted (RFC 4180: quote the field and double the quote)"},
      {"a,b,a\n1,2,3\n", "a", "line 1: columns 1 and 3 are both named 'a'"},
      {"12\n1x\n", std::nullopt, "line 2, the figure: '1x' is not a number"},
      {"12\n5\n", "2", "a list of one number a line has no column '2'"},
      {"12\n1e4932\n", std::nullopt, "no error"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    HistoryFormat format;
    format.column = row.column;
    EXPECT_EQ(ErrorOf(row.text, format), row.error);
  }
  HistoryFormat yen;
  ASSERT_TRUE(SetHistoryUnit("億円", yen));
  EXPECT_EQ(ErrorOf("12\n1e4931\n", yen), "line 2, the figure: '1e4931' is out of range");
  EXPECT_FALSE(SetHistoryUnit("ドル", yen));
}

TEST(TradeHistory, NoLineIsLongerThanItsLimit) {
  EXPECT_EQ(ErrorOf(std::string(kMostHistoryLineBytes + 1, '1')), "line 1 is longer than 1 MiB");
  EXPECT_EQ(ErrorOf("1\n-1\n" + std::string(kMostHistoryLineBytes + 1, '2') + "\n"), "line 3 is longer than 1 MiB");
  // A long field is quoted in part.
  EXPECT_EQ(ErrorOf("1\n" + std::string(200, 'x') + "\n"), "line 2, the figure: '" + std::string(80, 'x') + "…' is not a number");
  EXPECT_EQ(Read("1\n-1\n" + std::string(kMostHistoryLineBytes, '0') + "\n").results.size(), 3u);
}

// A written unit is the column's: bare figures above and below it take
// it, and two units, or one against --unit, are errors that name the line.
TEST(TradeHistory, AFiguresOwnUnitWins) {
  const struct {
    const char* text;
    const char* unit;  // --unit; empty for none
    bool unitless;
    std::vector<Extended> results;
    const char* error;
  } table[] = {
      {"-9,000円\n12,000\n3000\n", "", false, {-0.9L, 1.2L, 0.3L}, "no error"},
      {"5000\n-9,000円\n", "", false, {0.5L, -0.9L}, "no error"},
      {"¥1,000\n-200\n", "", false, {0.1L, -0.02L}, "no error"},
      {"1億円\n-0.5\n", "", false, {10000, -5000}, "no error"},
      {"1円\n2\n", "円", false, {0.0001L, 0.0002L}, "no error"},
      {"1.5\n-2\n", "", false, {1.5L, -2}, "no error"},
      {"1円\n2千円\n", "", false, {}, "line 2, the figure: '2千円' is in 千円, but line 1 is in 円"},
      {"1\n1円\n", "万円", false, {}, "line 2, the figure: '1円' is in 円, but --unit is 万円"},
      {"1\n2円\n", "", true, {}, "line 2, the figure: '2円' has a unit, and multiples of the stake have none"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    HistoryFormat format;
    if (*row.unit != '\0') {
      ASSERT_TRUE(SetHistoryUnit(row.unit, format));
    }
    format.unitless = row.unitless;
    format.skip_bad = true;  // a unit's error is never skipped
    EXPECT_EQ(ErrorOf(row.text, format), row.error);
    if (row.results.empty()) continue;
    EXPECT_EQ(Read(row.text, format).results, row.results);
  }
  const TradeHistory h = Read("-9,000円\n12,500\n0.5\n", {});
  EXPECT_EQ(h.decimals, (std::vector<TradeDecimal>{{-9, -1}, {125, -2}, {5, -5}}));
}

// What an export holds around its trades: account lines above the header,
// a quoted first figure, entry and exit rows, a line end in a quoted note.
TEST(TradeHistory, FindsTheTradesOfAnExport) {
  const std::vector<Extended> clean{-0.9L, 1.2L, 0.3L};
  const struct {
    const char* text;
    const char* column;
    std::vector<std::string> where;
  } table[] = {
      {"\"-9,000円\"\n\"12,000円\"\n\"3,000円\"\n", "", {}},
      {"口座番号,1234567\n期間,2026/01/01,2026/01/31\n\n約定日,銘柄,損益\n1/5,7203,\"-9,000円\"\n"
       "1/6,6758,\"12,000円\"\n1/7,9984,\"3,000円\"\n",
       "損益", {}},
      {"口座,1\n約定日,銘柄,損益\n1/5,7203,-9000円\n1/6,6758,12000円\n1/7,9984,3000円\n", "3", {}},
      {"1,7203,-9000円\n2,6758,12000円\n3,9984,3000円\n", "3", {}},
      // A first row whose figure reads as the column asked for is no header.
      {"3,7203,-9000円\n1,6758,12000円\n2,9984,3000円\n", "3", {}},
      {"日付\t区分\t損益\n1/5\t新規\t\n1/5\t決済\t-9,000円\n1/6\t新規\t\n1/6\t決済\t12,000円\n1/7\t新規\t\n"
       "1/7\t決済\t3,000円\n",
       "損益", {"区分=決済"}},
      {"日付,口座,区分,損益\n1/5,A,決済,-9000円\n1/5,B,決済,1円\n1/6,A,決済,12000円\n1/6,A,新規,5円\n"
       "1/7,A,決済,3000円\n",
       "損益", {"区分=決済", "2=A"}},
      {"日付,損益,備考\n1/5,\"-9,000円\",\"損切り\n早め\"\n1/6,\"12,000円\",\"\"\"急騰\"\"\"\n1/7,3000円,\n", "損益", {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    HistoryFormat format;
    if (*row.column != '\0') format.column = row.column;
    for (const std::string& where : row.where) {
      const std::size_t equals = where.find('=');
      format.where.push_back({where.substr(0, equals), where.substr(equals + 1)});
    }
    EXPECT_EQ(ErrorOf(row.text, format), "no error");
    if (::testing::Test::HasFailure()) continue;
    EXPECT_EQ(Read(row.text, format).results, clean);
  }
  // A line after a quoted line end keeps its own number.
  HistoryFormat format;
  format.column = "損益";
  EXPECT_EQ(ErrorOf("日付,損益,備考\n1/5,1,\"a\nb\"\n1/6,x,\n", format), "line 4, column 損益: 'x' is not a number");
}

TEST(TradeHistory, WhereAndColumnErrors) {
  const struct {
    const char* text;
    const char* column;
    const char* where;
    const char* error;
  } table[] = {
      {"日付,区分,損益\n1,決済,5\n", "損益", "種別=決済", "the table has no column '種別' (--where)"},
      {"日付,区分,損益\n1,新規,5\n", "損益", "区分=決済", "no row is kept by --where: the 1 rows read differ"},
      {"5\n-1\n", "", "1=x", "--where needs a table, and a list has no columns"},
      {"口座,1\n期間,2\n", "損益", "", "the table has no column '損益'"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    HistoryFormat format;
    if (*row.column != '\0') format.column = row.column;
    const std::string where = row.where;
    if (!where.empty()) format.where.push_back({where.substr(0, where.find('=')), where.substr(where.find('=') + 1)});
    EXPECT_EQ(ErrorOf(row.text, format), row.error);
  }
}

// CP932 where the bytes are not UTF-8, or as --encoding says; a byte of
// neither is an error that names its line.
TEST(TradeHistory, ReadsCp932) {
  // 損益 / "▲1,000" / ２０００ in CP932.
  const std::string cp932 = "\x91\xb9\x89\x76\n\"\x81\xa3\x31,000\"\n\x82\x51\x82\x4f\x82\x4f\x82\x4f\n";
  HistoryFormat format;
  format.column = "損益";
  EXPECT_EQ(Read(cp932, format).results, (std::vector<Extended>{-1000, 2000}));
  format.encoding = TextEncoding::Cp932;
  EXPECT_EQ(Read(cp932, format).results, (std::vector<Extended>{-1000, 2000}));
  format.encoding = TextEncoding::Utf8;
  EXPECT_EQ(ErrorOf(cp932, format), "line 1: byte 0x91 at byte 1 is not UTF-8");
  format.encoding = TextEncoding::Cp932;
  EXPECT_EQ(ErrorOf("損益\n1\n\x80\n", format), "line 3: byte 0x80 at byte 1 is not CP932");
  format.encoding = TextEncoding::Detect;
  EXPECT_EQ(ErrorOf("損益\n1\n\xff\n", format), "line 3: byte 0xFF at byte 1 is not UTF-8");
  EXPECT_EQ(ErrorOf("1\n\x80\n", {}), "line 2: byte 0x80 at byte 1 is neither UTF-8 nor CP932");
}

// UTF-16 with its byte-order mark, either way round, through iconv.
TEST(TradeHistory, ReadsUtf16) {
  const auto utf16 = [](std::u16string_view text, bool big_endian) {
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
      const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
      bytes += big_endian ? high : low;
      bytes += big_endian ? low : high;
    }
    return bytes;
  };
  HistoryFormat format;
  format.column = "損益";
  for (const bool big_endian : {false, true}) {
    SCOPED_TRACE(big_endian);
    EXPECT_EQ(Read(utf16(u"日付\t損益\r\n1\t▲9,000円\r\n2\t１２，５００\r\n", big_endian), format).results,
              (std::vector<Extended>{-0.9L, 1.25L}));
  }
  // A many-chunk file, and a character across the chunks' seam.
  std::u16string many = u"損益\n";
  for (int i = 0; i < 30000; ++i) many += u"▲1\n２\n";
  EXPECT_EQ(Read(utf16(many, false), format).results.size(), 60000u);
  EXPECT_EQ(ErrorOf(utf16(u"損益\n1\n", false) + std::string(1, '\0'), format), "line 3: the file ends within a UTF-16 character");
  EXPECT_EQ(ErrorOf(utf16(u"損益\n1\n", false) + std::string("\x00\xDC\x31\x00", 4), format),
            "line 3: bytes that are not UTF-16");
  EXPECT_EQ(ErrorOf("\xFF\x31\n"), "line 1: byte 0xFF at byte 1 is neither UTF-8 nor CP932");
  format.encoding = TextEncoding::Utf8;  // forced: the mark is no UTF-8
  EXPECT_EQ(ErrorOf(utf16(u"1\n", false), format), "line 1: byte 0xFF at byte 1 is not UTF-8");
}

// A skipped field that holds digits is said, with its line; a file of no
// figure at all, or of bytes that are no text, is an error.
TEST(TradeHistory, SkipsAreCountedAndNoFigureIsAnError) {
  HistoryFormat skip;
  skip.skip_bad = true;
  const TradeHistory h = Read("損益\n100\n取消\n1.2.3\n-50\n▲1-2\n", skip);
  EXPECT_EQ(h.results, (std::vector<Extended>{100, -50}));
  EXPECT_EQ(h.skipped.count, 3u);
  EXPECT_EQ(h.skipped.with_digits, 2u);
  EXPECT_EQ(h.skipped.first_with_digits, 4u);
  EXPECT_EQ(ErrorOf("損益\n取消\nx\n", skip), "no line holds a figure: the 2 lines read are not numbers");
  EXPECT_EQ(ErrorOf(std::string("\x7f" "ELF\x02\x01\x01\x00\x00", 9), skip),
            "line 1: the byte \\x7F is no text: the file is not a list or a table of trades");
  EXPECT_EQ(ErrorOf(std::string("\0\0\0\0", 4)), "line 1: the byte \\x00 is no text: the file is not a list or a table of trades");
  EXPECT_EQ(ErrorOf(std::string("1\n-1\n1\0x\n", 9)), "line 3, the figure: '1\\x00x' is not a number");
  EXPECT_EQ(Read("損益\r\n1\r\n-1\r\n\x1A").results.size(), 2u);  // a DOS export's end-of-file mark
  EXPECT_EQ(Read("損益\n").results.size(), 0u);  // a header alone: no trades, and no error
  EXPECT_EQ(Read("").results.size(), 0u);
}

// Endless blank lines end at the line limit.
TEST(TradeHistory, EndlessInputEndsAtTheLineLimit) {
  struct Blank : std::streambuf {
    char line[4096];
    int_type underflow() override {
      std::fill(std::begin(line), std::end(line), '\n');
      setg(line, line, std::end(line));
      return '\n';
    }
  } endless;
  std::istream in(&endless);
  try {
    ReadTradeHistory(in, {});
    ADD_FAILURE() << "an endless input was read to its end";
  } catch (const HistoryError& e) {
    EXPECT_EQ(std::string(e.what()), "the history has more than 100000000 lines");
  }
}

}  // namespace
}  // namespace tovek::history
