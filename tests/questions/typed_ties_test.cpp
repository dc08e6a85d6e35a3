// SPDX-License-Identifier: MIT
// Ties decided on the decimals typed: the answers that a tie decided on
// the binary rounding of an amount got wrong, each with the command it
// came from and the exact value of its walk.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "questions/ask.h"
#include "questions/json_fields.h"
#include "render/render.h"

namespace tovek::questions {
namespace {

struct TieCase {
  const char* name;
  const char* command;  // as typed; "-" reads `figures`
  std::vector<std::string> figures;
  // The bracket "<prefix>lower" … "<prefix>upper" holds `value`, within
  // `within` for a value known to the digits shown.
  const char* prefix;
  double value;
  double within;
};

void PrintTo(const TieCase& c, std::ostream* os) { *os << c.command; }

// The command's words, the history file written out for "-", and its
// options given apart.
Answer Asked(const TieCase& c) {
  std::istringstream in(c.command);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  words.erase(words.begin());  // tovek-calc
  const std::string file = ::testing::TempDir() + "typed_ties_" + c.name + ".txt";
  if (!c.figures.empty()) {
    std::ofstream out(file);
    for (const std::string& figure : c.figures) out << figure << '\n';
  }
  std::vector<std::string_view> views;
  std::vector<GivenOption> options;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "-") {
      views.emplace_back(file);
    } else if (words[i].rfind("--", 0) == 0) {
      const OptionDescription* described = FindOption(std::string_view(words[i]).substr(2));
      const bool takes_value = described != nullptr && !described->value_name.empty();
      options.push_back({described, takes_value ? std::optional<std::string>(words[++i]) : std::nullopt});
    } else {
      views.emplace_back(words[i]);
    }
  }
  // The file must outlive the question.
  static std::vector<std::string> kept;
  kept.push_back(file);
  for (std::string_view& view : views) {
    if (view == file) view = kept.back();
  }
  return Ask(views, options);
}

class TiesOnTheTypedDecimals : public ::testing::TestWithParam<TieCase> {};

TEST_P(TiesOnTheTypedDecimals, GiveTheExactValue) {
  const TieCase& c = GetParam();
  const std::string json = render::Json(Asked(c));
  SCOPED_TRACE(json);
  const JsonFields fields = FieldsOf(json);
  const std::string prefix = c.prefix;
  ASSERT_TRUE(fields.numbers.count(prefix + "lower") && fields.numbers.count(prefix + "upper"));
  EXPECT_LE(fields.numbers.at(prefix + "lower"), c.value + c.within);
  EXPECT_GE(fields.numbers.at(prefix + "upper"), c.value - c.within);
  if (c.within > 0) {  // an exact bracket: both ends show the value
    EXPECT_GE(fields.numbers.at(prefix + "lower"), c.value - c.within);
    EXPECT_LE(fields.numbers.at(prefix + "upper"), c.value + c.within);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, TiesOnTheTypedDecimals,
    ::testing::Values(
        TieCase{"WithinFixedAmount", "tovek-calc within 300 fixed-amount 80 0.3 1 2", {}, "", 51.267, 5e-4},
        TieCase{"WithinFixedAmountTimesTen", "tovek-calc within 300 fixed-amount 80 3 10 20", {}, "", 51.267, 5e-4},
        // Two losses leave 100·0.8² = 64, the threshold: 0.4² exactly.
        TieCase{"WithinFixedRatioAtTheThreshold", "tovek-calc within 2 fixed-ratio 60 1 20 100 64", {}, "", 16, 1e-12},
        TieCase{"WithinFixedRatio", "tovek-calc within 500 fixed-ratio 60 1 20 100 64", {}, "", 59.935, 5e-4},
        TieCase{"WithinFixedRatioSimulated", "tovek-calc within 500 fixed-ratio 60 1 20 100 64 --monte-carlo",
                {}, "interval_", 59.935, 0},
        TieCase{"WithinFixedAmountSimulated", "tovek-calc within 300 fixed-amount 80 0.3 1 2 --monte-carlo", {},
                "interval_", 51.267, 0},
        TieCase{"GoalEver", "tovek-calc goal 2.9 ever fixed-amount 80 0.3 1 2", {}, "goal_", 79.320, 5e-4},
        // Two wins reach 144 = 100·1.2², the goal; two losses 64. The value
        // from a walk over the exact rationals.
        TieCase{"GoalFixedRatio", "tovek-calc goal 144 ever fixed-ratio 60 1 20 100 64", {}, "goal_", 65.299, 5e-4},
        // A win reaches 120 = 100·1.2, the goal; a loss 80, the threshold.
        TieCase{"GoalFixedRatioAtTheGoal", "tovek-calc goal 120 ever fixed-ratio 60 1 20 100 80", {}, "goal_", 60,
                1e-12},
        TieCase{"GoalFixedRatioAtTheThreshold", "tovek-calc goal 120 ever fixed-ratio 60 1 20 100 80", {}, "ruin_",
                40, 1e-12},
        TieCase{"DrawdownFixedAmount", "tovek-calc drawdown 10 100 fixed-amount 55 1.2 1 20", {}, "", 14.187, 5e-4},
        TieCase{"DrawdownFixedAmountTimesATenth", "tovek-calc drawdown 1 100 fixed-amount 55 0.12 0.1 2", {}, "",
                14.187, 5e-4},
        TieCase{"HistoryResampled", "tovek-calc within 30 history - 0.3 --unit 円 --monte-carlo",
                {"1000", "-1000", "-1000", "2000"}, "interval_", 35.458, 0},
        TieCase{"HistoryExact", "tovek-calc within 30 history - 0.3 --unit 円", {"1000", "-1000", "-1000", "2000"},
                "", 35.458, 5e-4}),
    [](const ::testing::TestParamInfo<TieCase>& param) { return std::string(param.param.name); });

// The fan of a history stops each ruined path where it fell to 0: no
// percentile lies below what the walk can reach.
TEST(TiesOnTheTypedDecimals, AHistorysFanNeverFallsBelowWhatItsWalkReaches) {
  const TieCase c{"Fan", "tovek-calc fan 30 history - 0.3 --paths 20000", {"0.1", "-0.1", "-0.1", "0.2"}, "", 0, 0};
  const JsonFields fields = FieldsOf(render::Json(Asked(c)));
  int percentiles = 0;
  for (const auto& [key, value] : fields.numbers) {
    if (key.rfind("capital_p", 0) != 0) continue;
    ++percentiles;
    EXPECT_GE(value, 0) << key;
  }
  EXPECT_EQ(percentiles, 15);
}

// A quantile found exactly on the lattice of the typed decimals is that
// decimal in the sentence too, in any unit: 6.6, not 6.59999.
TEST(TiesOnTheTypedDecimals, AnExactQuantileIsShownAsItsDecimal) {
  const struct {
    std::vector<std::string_view> words;
    const char* quantiles;
  } rows[] = {
      {{"drawdown", "10", "100", "fixed-amount", "55", "1.2", "1", "20"}, "中央値：6.6万円、95パーセンタイル：12.4万円"},
      {{"drawdown", "100", "100", "fixed-amount", "55", "12", "10", "200"}, "中央値：66万円、95パーセンタイル：124万円"},
      {{"drawdown", "1", "100", "fixed-amount", "55", "0.12", "0.1", "2"}, "中央値：0.66万円、95パーセンタイル：1.24万円"},
  };
  for (const auto& row : rows) {
    const std::string sentence = render::Sentence(Ask(row.words));
    EXPECT_NE(sentence.find(row.quantiles), std::string::npos) << sentence;
  }
}

}  // namespace
}  // namespace tovek::questions
