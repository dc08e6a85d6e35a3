// SPDX-License-Identifier: MIT
#include "history/history_paths.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "history/history_lattice.h"
#include "history/trade_draws.h"
#include "numeric/block_splitter.h"
#include "numeric/normal_z.h"
#include "ruin/floating_point_mode.h"

namespace tovek::history {
namespace {

struct BlockCount {
  std::uint64_t ruined = 0, steps = 0;
  std::vector<std::uint64_t> ruined_by;  // at each point of the fan
};

// What a path adds up: the results as they are, in 万円, or, where every
// result and the capital is a whole number of 円, those whole numbers, so
// that a fall to 0 is decided on the figures exactly and never on sums of
// their binary roundings.
template <typename Amount>
struct PathAmounts {
  std::vector<Amount> values;  // by group
  Amount start;
};

double InManYen(Extended amount) { return static_cast<double>(amount); }
double InManYen(std::int64_t yen) { return static_cast<double>(static_cast<Extended>(yen) / kYenPerManYen); }

PathAmounts<Extended> AsTheyAre(const GroupedResults& r, Extended capital) { return {r.values, capital}; }

// Whole 円, as the lattice takes them, when no path of the horizon can
// leave 62 bits.
std::optional<PathAmounts<std::int64_t>> InWholeYen(const GroupedResults& r, Extended capital,
                                                    std::uint64_t horizon) {
  PathAmounts<std::int64_t> amounts{{}, 0};
  const std::optional<std::int64_t> start = WholeYen(capital);
  if (!start) return std::nullopt;
  amounts.start = *start;
  Extended widest = 0;
  for (const Extended value : r.values) {
    const std::optional<std::int64_t> yen = WholeYen(value);
    if (!yen) return std::nullopt;
    amounts.values.push_back(*yen);
    widest = std::max(widest, std::fabs(static_cast<Extended>(*yen)));
  }
  if (!(std::fabs(static_cast<Extended>(*start)) + widest * static_cast<Extended>(horizon) < 0x1p62L)) {
    return std::nullopt;
  }
  return amounts;
}

// One block's paths: column k of `capital_at` holds the capital at the
// k-th bet of the fan.
template <typename Amount>
BlockCount RunBlock(const GroupedResults& r, const PathAmounts<Amount>& amounts, const TradeGroups& groups,
                    const std::vector<std::uint64_t>& fan_bets, numeric::PathBlock& block,
                    std::vector<std::vector<double>>& capital_at, std::vector<double>& largest) {
  TradeDraws draws(groups, r.trades, std::move(block.generator));
  const std::uint64_t first = block.first, paths = block.paths;
  BlockCount count;
  count.ruined_by.assign(fan_bets.size(), 0);
  const std::uint64_t horizon = fan_bets.back();
  const Amount start = amounts.start;
  for (std::uint64_t path = first; path < first + paths; ++path) {
    Amount capital = start, peak = start, deepest = 0;
    std::size_t next_point = 1;
    capital_at[0][path] = InManYen(start);
    std::uint64_t bet = 0;
    while (bet < horizon && capital > 0) {
      capital += amounts.values[draws.NextGroup()];
      ++bet;
      if (bet % numeric::kStopPollUpdates == 0) [[unlikely]] block.poll.Look();
      peak = std::max(peak, capital);
      deepest = std::max(deepest, std::min<Amount>(peak - capital, peak));
      if (bet == fan_bets[next_point]) {
        if (capital <= 0) break;  // ruined at this point: counted below
        capital_at[next_point++][path] = InManYen(capital);
      }
    }
    // Ruined: the path stops at 0 for the rest of the fan.
    const bool ruined = capital <= 0;
    for (; next_point < fan_bets.size(); ++next_point) {
      capital_at[next_point][path] = ruined ? 0.0 : InManYen(capital);
      if (ruined) ++count.ruined_by[next_point];
    }
    if (ruined) ++count.ruined;
    count.steps += bet;
    block.poll.After(bet);
    largest[path] = InManYen(deepest);
  }
  return count;
}

// Below this a path's chance of ruin ever counts for nothing but the
// interval's upper end.
constexpr double kSafeChance = 1e-12;

struct RuinCount {
  std::uint64_t ruined = 0, safe = 0, steps = 0;
};

// The least whole 円 at or above a height in 万円, or none above.
std::int64_t SafeAmount(Extended safe_height, std::int64_t) {
  const Extended yen = std::ceil(safe_height * kYenPerManYen);
  return yen < 0x1p62L ? static_cast<std::int64_t>(yen) : std::numeric_limits<std::int64_t>::max();
}
Extended SafeAmount(Extended safe_height, Extended) { return safe_height; }

template <typename Amount>
RuinCount RunRuinBlock(const GroupedResults& r, const PathAmounts<Amount>& amounts, const TradeGroups& groups,
                       Extended safe_height, std::uint64_t horizon, numeric::PathBlock& block) {
  TradeDraws draws(groups, r.trades, std::move(block.generator));
  const std::uint64_t paths = block.paths;
  RuinCount count;
  const Amount safe = SafeAmount(safe_height, Amount{});
  for (std::uint64_t path = 0; path < paths; ++path) {
    Amount capital = amounts.start;
    std::uint64_t bet = 0;
    while (bet < horizon && capital > 0 && capital < safe) {
      capital += amounts.values[draws.NextGroup()];
      ++bet;
      if (bet % numeric::kStopPollUpdates == 0) [[unlikely]] block.poll.Look();
    }
    block.poll.After(bet);
    if (capital <= 0) ++count.ruined;
    if (capital >= safe) ++count.safe;
    count.steps += bet;
  }
  return count;
}

}  // namespace

HistoryRuinPaths SimulateHistoryRuin(const GroupedResults& results, const RuinExponent& exponent, Extended capital,
                                     const PathSettings& settings, planning::Executor& executor) {
  TOVEK_ASSERT_CALCULATION_MODE();
  // exp(−θ⁻·S) < 10^-12 from S = ln(10^12)/θ⁻ on, raised by a part in
  // 10^15 for the rounding of the logarithm and the quotient.
  Extended safe_height = std::numeric_limits<Extended>::infinity();
  if (exponent.kind == ExponentKind::Found && exponent.lower > 0) {
    safe_height = -std::log(static_cast<Extended>(kSafeChance)) / exponent.lower * (1 + 1e-15L);
  }
  const TradeGroups groups(results);
  const std::optional<PathAmounts<std::int64_t>> yen = InWholeYen(results, capital, settings.horizon);
  const PathAmounts<Extended> as_they_are = AsTheyAre(results, capital);
  const std::vector<RuinCount> counts = numeric::RunInBlocks<RuinCount>(
      settings.paths, settings.seed, executor, [&](numeric::PathBlock& block) {
        if (yen) return RunRuinBlock(results, *yen, groups, safe_height, settings.horizon, block);
        return RunRuinBlock(results, as_they_are, groups, safe_height, settings.horizon, block);
      });
  HistoryRuinPaths out{settings.paths, 0, 0, 0, {}};
  for (const RuinCount& c : counts) {
    out.ruined += c.ruined;
    out.safe += c.safe;
    out.steps += c.steps;
  }
  out.ruin = planning::WilsonInterval(out.ruined, out.paths, numeric::Z95());
  if (out.safe > 0) out.ruin.upper = std::min(1.0, out.ruin.upper + kSafeChance);
  return out;
}

std::vector<std::uint64_t> FanBets(std::uint64_t horizon, std::uint64_t most) {
  const std::uint64_t points = std::max<std::uint64_t>(1, std::min(horizon, most));
  std::vector<std::uint64_t> bets{0};
  for (std::uint64_t k = 1; k <= points; ++k) {
    // ⌈H·k/K⌉ without overflow: H·k may pass 2^64 for the largest horizons.
    const std::uint64_t whole = horizon / points * k, part = horizon % points * k;
    bets.push_back(whole + (part + points - 1) / points);
  }
  return bets;
}

HistoryPaths SimulateHistoryPaths(const GroupedResults& results, Extended capital, const PathSettings& settings,
                                  planning::Executor& executor) {
  TOVEK_ASSERT_CALCULATION_MODE();
  const std::vector<std::uint64_t> fan_bets = FanBets(settings.horizon, settings.fan_points);
  std::vector<std::vector<double>> capital_at(fan_bets.size(), std::vector<double>(settings.paths));
  std::vector<double> largest(settings.paths);
  const TradeGroups groups(results);
  const std::optional<PathAmounts<std::int64_t>> yen = InWholeYen(results, capital, settings.horizon);
  const PathAmounts<Extended> as_they_are = AsTheyAre(results, capital);
  const std::vector<BlockCount> counts = numeric::RunInBlocks<BlockCount>(
      settings.paths, settings.seed, executor, [&](numeric::PathBlock& block) {
        if (yen) return RunBlock(results, *yen, groups, fan_bets, block, capital_at, largest);
        return RunBlock(results, as_they_are, groups, fan_bets, block, capital_at, largest);
      });
  HistoryPaths out{};
  out.paths = settings.paths;
  out.fan.resize(fan_bets.size());
  for (const BlockCount& c : counts) {
    out.ruined += c.ruined;
    out.steps += c.steps;
    for (std::size_t k = 0; k < fan_bets.size(); ++k) out.fan[k].ruined += c.ruined_by[k];
  }
  out.ruin = planning::WilsonInterval(out.ruined, out.paths, numeric::Z95());
  // Each column of the fan, and the drawdowns, sorted on its own thread.
  executor.ForEach(fan_bets.size() + 1, [&](std::size_t k) {
    FloatingPointModeGuard mode;  // the quantiles' ranks round
    std::vector<double>& column = k < fan_bets.size() ? capital_at[k] : largest;
    std::sort(column.begin(), column.end());
    if (k == fan_bets.size()) return;
    FanPoint& point = out.fan[k];
    point.bets = fan_bets[k];
    for (std::size_t q = 0; q < kFanLevels.size(); ++q) point.capital[q] = QuantileOfSorted(column, kFanLevels[q]);
    std::vector<double>().swap(column);  // the sample is summed up: free it
  });
  for (std::size_t q = 0; q < kFanLevels.size(); ++q) {
    out.largest_drawdown[q] = QuantileOfSorted(largest, kFanLevels[q]);
  }
  out.sorted_drawdowns = std::move(largest);
  return out;
}

planning::Estimate DrawdownChance(const HistoryPaths& paths, Extended drawdown) {
  TOVEK_ASSERT_CALCULATION_MODE();
  const std::vector<double>& sorted = paths.sorted_drawdowns;
  // The results are decimals, which binary sums round: a fall within
  // 10^-12 of the drawdown reaches it.
  const double reached = static_cast<double>(drawdown) * (1 - 1e-12);
  const auto below = std::lower_bound(sorted.begin(), sorted.end(), reached) - sorted.begin();
  return planning::WilsonInterval(sorted.size() - static_cast<std::size_t>(below), sorted.size(), numeric::Z95());
}

}  // namespace tovek::history
