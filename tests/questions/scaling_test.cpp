// SPDX-License-Identifier: MIT
// Every question asked again with all its amounts scaled by 10, 0.1 and
// 1000 gives the same answer: its chances, counts and texts the same, its
// amounts scaled. A tie decided on the binary rounding of an amount rather
// than on the decimal typed shows here as a chance that moves with the
// units.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "questions/ask.h"
#include "questions/json_fields.h"
#include "render/render.h"

namespace tovek::questions {
namespace {

// A decimal text times 10^power, written out in plain digits.
std::string ScaledDecimal(std::string_view text, int power) {
  // The sign is set aside here and put back on the last line, so the point is counted over digits
  // alone.
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t dot = text.find('.');
  // Without a point, dot is npos and substr takes the whole text, so "20" gives whole "20" and an
  // empty fraction.
  const std::string whole(text.substr(0, dot));
  const std::string fraction = dot == std::string_view::npos ? "" : std::string(text.substr(dot + 1));
  std::string digits = whole + fraction;
  // The number of digits that stand before the point after scaling. It may exceed the digits there
  // are or fall to zero and below; the two loops add zeros until it is a valid place to cut. "1.2"
  // by 10^3 has digits "12" and point 4, padded to "1200".
  long point = static_cast<long>(whole.size()) + power;
  while (point > static_cast<long>(digits.size())) digits += '0';
  // At least one digit must stand before the point. "0.3" by 10^-1 has digits "03" and point 0;
  // one more zero gives "003" and point 1, cut into "0" and "03", hence "0.03".
  while (point <= 0) {
    digits.insert(0, "0");
    ++point;
  }
  std::string out = digits.substr(0, static_cast<std::size_t>(point));
  const std::string rest = digits.substr(static_cast<std::size_t>(point));
  while (out.size() > 1 && out[0] == '0') out.erase(0, 1);
  // A fraction of zeros alone is dropped together with its point: "-1000" by 10^-1 is cut into
  // "100" and "0" and comes out as "-100", not "-100.0".
  if (rest.find_first_not_of('0') != std::string::npos) out += "." + rest;
  return (negative ? "-" : "") + out;
}

// Compared as text, because the scaled amounts must reach the question as exact decimals. A helper
// that went through double could bring in the very rounding the cases below look for.
TEST(ScaledDecimal, MovesTheDecimalPoint) {
  EXPECT_EQ(ScaledDecimal("0.3", 1), "3");
  EXPECT_EQ(ScaledDecimal("0.3", -1), "0.03");
  EXPECT_EQ(ScaledDecimal("1.2", 3), "1200");
  EXPECT_EQ(ScaledDecimal("-1000", -1), "-100");
  EXPECT_EQ(ScaledDecimal("20", -1), "2");
}

// A question in words: "$x" is an amount, scaled; "@" names the history
// file, whose figures are all amounts.
struct ScalingCase {
  // Serves both as the test's name and as part of the history file's name, so it must be unique
  // and made of characters googletest accepts in a test name.
  const char* name;
  // A word without a mark is passed on unchanged at all scales: percentages, counts, ratios, model
  // names and options. An amount that lacks its "$" would stay put while the others move, and the
  // answers would rightly differ.
  std::vector<std::string> words;
  std::vector<std::string> figures;
};

// Googletest finds this by argument-dependent lookup when it prints a parameter; otherwise a
// failure would show the struct as raw bytes.
void PrintTo(const ScalingCase& c, std::ostream* os) { *os << c.name; }

// Fields that scale with the amounts, and those that scale against them.
const std::set<std::string> kAmounts{"goal",      "capital",    "exact",          "mean",         "largest_loss",
                                     "lattice_yen", "drawdown", "median",         "median_lower", "median_upper",
                                     "p95",       "p95_lower",  "p95_upper",      "p5",           "p5_lower",
                                     "p5_upper",  "threshold"};
// Expected at value / factor: a theta of 0.2 must come out as 0.0002 when the amounts grow by
// 10^3, so that theta times an amount stays the same.
const std::set<std::string> kInverseAmounts{"theta_lower", "theta_upper", "interval_theta_lower",
                                            "interval_theta_upper"};
// Bounds of quantities at the edge of nothing (mass below 10^-30, a
// rounding bound), and the work, whose states set aside or searched for
// are found in floating point on the amounts' own scale: costs, not
// answers.
const std::set<std::string> kNotCompared{"rounding", "dropped", "set_aside", "work", "quantile_work", "sentence"};

bool IsAmount(const std::string& key, const JsonFields& fields) {
  // A fixed-ratio drawdown is in ％ of the peak.
  const auto unit = fields.texts.find("unit");
  // Tested before the names, because the same key can be an amount in one answer and a percentage
  // in another: a drawdown of 36 ％ must stay 36 when the capital is scaled.
  if (unit != fields.texts.end() && unit->second == "％") return false;
  // rfind from position 0 is a prefix test, so the percentile keys match whatever follows the p.
  return kAmounts.count(key) > 0 || key.rfind("capital_p", 0) == 0 || key.rfind("drawdown_p", 0) == 0;
}

class Scaling : public ::testing::TestWithParam<ScalingCase> {};

// Asks one case at one scale and returns the whole answer as JSON. The options are taken out of
// the words here, since Ask receives them apart from the entries.
std::string Answered(const ScalingCase& c, int power, const std::string& file) {
  if (!c.figures.empty()) {
    // Written anew on each call, so the file holds the figures at the scale last asked for. The
    // stream closes at the end of this block, which puts the figures on disk before Ask runs.
    std::ofstream out(file);
    for (const std::string& figure : c.figures) out << ScaledDecimal(figure, power) << '\n';
  }
  std::vector<std::string> words;
  for (const std::string& word : c.words) {
    if (word == "@") {
      words.push_back(file);
    } else if (word[0] == '$') {
      words.push_back(ScaledDecimal(word.substr(1), power));
    } else {
      words.push_back(word);
    }
  }
  // The views point into words, which must therefore stay unchanged until Ask has returned.
  std::vector<std::string_view> views(words.begin(), words.end());
  std::vector<GivenOption> options;
  // The index moves on only past a word that is kept. Removing an option brings the next word to
  // the same place: with "--monte-carlo", "--paths", "20000" the first pass removes one word, the
  // second removes two at the same index.
  for (std::size_t i = 0; i < views.size();) {
    if (views[i].rfind("--", 0) != 0) {
      ++i;
      continue;
    }
    const std::string_view name = views[i].substr(2);
    const OptionDescription* described = FindOption(name);
    const bool takes_value = described != nullptr && !described->value_name.empty();
    // The value is copied out before the erase below shifts the views. A case must write the value
    // straight after an option that takes one, since the next word is read without looking at it.
    options.push_back({described, takes_value ? std::optional<std::string>(std::string(views[i + 1])) : std::nullopt});
    views.erase(views.begin() + static_cast<std::ptrdiff_t>(i), views.begin() + static_cast<std::ptrdiff_t>(i + (takes_value ? 2 : 1)));
  }
  return render::Json(Ask(views, options));
}

TEST_P(Scaling, TheSameAnswerInOtherUnits) {
  const ScalingCase& c = GetParam();
  const std::string file = ::testing::TempDir() + "scaling_" + c.name + ".txt";
  // The base too goes through ScaledDecimal, with power 0, so all the runs get their amounts
  // written in the same way.
  const std::string plain = Answered(c, 0, file);
  const JsonFields base = FieldsOf(plain);
  // Two refusals would agree with each other at any scale and prove nothing, so the base must be a
  // real result before anything is compared.
  ASSERT_TRUE(base.texts.at("kind") == "answer" || base.texts.at("kind") == "bounds") << plain;
  for (const int power : {1, -1, 3}) {
    const std::string json = Answered(c, power, file);
    SCOPED_TRACE("scaled by 10^" + std::to_string(power) + ": " + json);
    const JsonFields scaled = FieldsOf(json);
    const double factor = std::pow(10.0, power);
    for (const auto& [key, text] : base.texts) {
      if (kNotCompared.count(key) > 0) continue;
      EXPECT_EQ(scaled.texts.at(key), text) << key;
    }
    // With equal counts, and at() throwing on a key that is absent, a number that appears or
    // vanishes with the units fails as well as one that changes.
    ASSERT_EQ(scaled.numbers.size(), base.numbers.size());
    for (const auto& [key, value] : base.numbers) {
      if (kNotCompared.count(key) > 0) continue;
      // The unit is read from the base answer. For power 3, a goal of 2.9 is expected as 2900,
      // while a chance or a count falls through to the last branch and must not move.
      const double expected = IsAmount(key, base)         ? value * factor
                              : kInverseAmounts.count(key) ? value / factor
                                                           : value;
      // The relative part allows for rounding in proportion to the value; the small absolute part
      // keeps a tolerance when the expected value is 0.
      EXPECT_NEAR(scaled.numbers.at(key), expected, 1e-12 * std::fabs(expected) + 1e-13) << key;
    }
  }
}

// No "$" here: Answered scales all the figures of a history, so "-500" is written as "-50" for
// power -1.
const std::vector<std::string> kHistory{"1000", "-1000", "-1000", "2000", "1500", "-500"};

// The simulated cases name no seed and run on the default one, so the scales share their random
// draws. A path that ends differently at another scale then shows as a changed chance, not as
// sampling noise.
INSTANTIATE_TEST_SUITE_P(
    EveryQuestion, Scaling,
    ::testing::Values(
        ScalingCase{"PageFixedAmount", {"fixed-amount", "80", "$0.3", "$1", "$2"}, {}},
        ScalingCase{"PageFixedRatio", {"fixed-ratio", "60", "1", "20", "$100", "$64"}, {}},
        ScalingCase{"WithinFixedAmount", {"within", "300", "fixed-amount", "80", "$0.3", "$1", "$2"}, {}},
        ScalingCase{"WithinFixedAmountLattice", {"within", "200", "fixed-amount", "55", "$1.2", "$1", "$2.4"}, {}},
        ScalingCase{"WithinFixedRatio", {"within", "500", "fixed-ratio", "60", "1", "20", "$100", "$64"}, {}},
        ScalingCase{"WithinSimulated",
                    {"within", "300", "fixed-amount", "80", "$0.3", "$1", "$2", "--monte-carlo", "--paths", "20000"},
                    {}},
        ScalingCase{"WithinFixedRatioSimulated",
                    {"within", "100", "fixed-ratio", "60", "1", "20", "$100", "$64", "--monte-carlo", "--paths",
                     "20000"},
                    {}},
        ScalingCase{"Curve", {"curve", "40", "fixed-amount", "80", "$0.3", "$1", "$2"}, {}},
        ScalingCase{"GoalEver", {"goal", "$2.9", "ever", "fixed-amount", "80", "$0.3", "$1", "$2"}, {}},
        ScalingCase{"GoalWithin", {"goal", "$2.9", "30", "fixed-amount", "80", "$0.3", "$1", "$2"}, {}},
        ScalingCase{"GoalFixedRatio", {"goal", "$156.25", "ever", "fixed-ratio", "60", "1", "20", "$100", "$64"}, {}},
        ScalingCase{"DrawdownFixedAmount", {"drawdown", "$10", "100", "fixed-amount", "55", "$1.2", "$1", "$20"}, {}},
        ScalingCase{"DrawdownFixedRatio", {"drawdown", "36", "60", "fixed-ratio", "55", "1", "20", "$100", "$40"}, {}},
        ScalingCase{"DrawdownSimulated",
                    {"drawdown", "$10", "100", "fixed-amount", "55", "$1.2", "$1", "$20", "--monte-carlo", "--paths",
                     "20000"},
                    {}},
        ScalingCase{"CapitalFixedAmount", {"capital", "fixed-amount", "60", "$1", "$1", "1"}, {}},
        ScalingCase{"CapitalFixedRatio", {"capital", "fixed-ratio", "40", "2", "5", "$50", "1"}, {}},
        ScalingCase{"BetRate", {"bet-rate", "40", "2", "$300", "$50", "1"}, {}},
        ScalingCase{"Kelly", {"kelly", "40", "2", "$300", "$50"}, {}},
        ScalingCase{"DoubtFixedAmount", {"doubt", "fixed-amount", "1000", "600", "$1", "$1", "$20"}, {}},
        ScalingCase{"DoubtFixedRatio", {"doubt", "fixed-ratio", "1000", "450", "2", "5", "$300", "$50"}, {}},
        ScalingCase{"HistoryEver", {"history", "@", "$0.3", "--unit", "円"}, kHistory},
        ScalingCase{"HistoryWithin", {"within", "30", "history", "@", "$0.3", "--unit", "円"}, kHistory},
        ScalingCase{"HistoryWithinResampled",
                    {"within", "30", "history", "@", "$0.3", "--unit", "円", "--monte-carlo", "--paths", "20000"},
                    kHistory},
        ScalingCase{"HistoryDrawdown", {"drawdown", "$0.2", "30", "history", "@", "$0.3", "--unit", "円"}, kHistory},
        ScalingCase{"HistoryFan", {"fan", "30", "history", "@", "$0.3", "--unit", "円", "--paths", "5000"}, kHistory},
        ScalingCase{"HistoryCapital", {"capital", "history", "@", "1", "--unit", "円"}, kHistory},
        ScalingCase{"HistoryDoubt",
                    {"doubt", "history", "@", "$0.3", "40", "--unit", "円", "--resamples", "200"},
                    kHistory}),
    [](const ::testing::TestParamInfo<ScalingCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tovek::questions
