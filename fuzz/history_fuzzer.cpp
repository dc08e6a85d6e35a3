// SPDX-License-Identifier: MIT
// Any bytes as a trade history, in each of its forms: reading ends in a
// list or in a HistoryError that names a line, never in anything else; a
// list read is as long as its numbers, each finite; the exponent of what
// was read brackets a ruin probability between 0 and 100 ％, and so do the
// programs on its lattice.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "history/history_drawdown.h"
#include "history/history_lattice.h"
#include "history/ruin_exponent.h"
#include "history/trade_history.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovek;
  if (size < 1) return 0;
  // The first byte chooses the form: skipping, a column by number or by a
  // name, the unit, the encoding, a filter of rows, multiples.
  history::HistoryFormat format;
  format.skip_bad = (data[0] & 1) != 0;
  if ((data[0] & 2) != 0) format.column = "2";
  if ((data[0] & 4) != 0) format.column = "損益";
  if ((data[0] & 8) != 0) FUZZ_CHECK(history::SetHistoryUnit("円", format));
  if ((data[0] & 16) != 0) format.encoding = history::TextEncoding::Cp932;
  if ((data[0] & 32) != 0) format.where.push_back({"1", "a"});
  format.unitless = (data[0] & 64) != 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  history::TradeHistory read;
  try {
    read = history::ReadTradeHistory(in, format);
  } catch (const history::HistoryError& e) {
    const std::string why = e.what();
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  for (const Extended result : read.results) FUZZ_CHECK(std::isfinite(result));
  // Each figure's decimal, kept beside it, is the one its value rounds.
  FUZZ_CHECK(read.decimals.size() == read.results.size());
  for (std::size_t i = 0; i < read.results.size(); ++i) {
    FUZZ_CHECK(history::ManYenOf(read.decimals[i], 0) == read.results[i]);
  }
  const history::GroupedResults grouped = history::GroupResults(read.results);
  FUZZ_CHECK(grouped.trades == read.results.size());
  try {
    FloatingPointModeGuard mode;
    const history::RuinExponent e = history::SolveRuinExponent(grouped);
    const RuinBounds b = history::HistoryRuinEver(grouped, e, 10);
    FUZZ_CHECK(b.Lower >= 0 && b.Lower <= b.Upper && b.Upper <= 100);
    // On a lattice, ruin within 20 bets and a drawdown of 5 万円, with
    // little work: brackets within 0 to 100 ％, and ruin within no more
    // than ruin ever.
    if (const std::optional<history::HistoryLattice> lattice = history::LatticeOfHistory(grouped, 10)) {
      const planning::ExactResult within = history::HistoryRuinWithin(*lattice, e, 20, 100'000);
      FUZZ_CHECK(within.lower >= 0 && within.lower <= within.upper && within.upper <= 100);
      FUZZ_CHECK(within.lower <= b.Upper);
      const planning::ExactResult fall = history::HistoryDrawdownWithin(*lattice, e, 50'000, 20, 100'000);
      FUZZ_CHECK(fall.lower >= 0 && fall.lower <= fall.upper && fall.upper <= 100);
    }
  } catch (const Exception&) {
    // An arithmetic fault of the extended range, raised as the page raises it.
  }
  return 0;
}
