// SPDX-License-Identifier: MIT
// The typed answer of any request: what the renderer turns into the
// sentence, the TSV row and the JSON object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "history/history_doubt.h"
#include "history/history_drawdown.h"
#include "history/history_lattice.h"
#include "history/history_paths.h"
#include "history/ruin_exponent.h"
#include "history/trade_history.h"
#include "planning/drawdown_exact.h"
#include "planning/drawdown_simulation.h"
#include "planning/goal_before_ruin.h"
#include "planning/largest_drawdown.h"
#include "planning/ruin_within.h"
#include "planning/ruin_within_exact.h"
#include "planning/shown_decimal.h"
#include "planning/win_rate_doubt.h"
#include "ruin/extended.h"
#include "ruin/ruin_outcome.h"

namespace tovek::questions {

// A page's bracket.
struct BracketAnswer {
  RuinBounds bounds;
};

// The trades of a history and the lines skipped in reading it, which the
// planning answers of a history give as every other answer of one does.
struct HistoryCounts {
  std::uint64_t trades;
  history::SkippedLines skipped;
};

// The capital or the bet rate for a target.
struct TargetAnswer {
  bool capital;             // else the bet rate
  Extended target;          // ％
  planning::ShownDecimal shown;
  Extended exact;           // the capital, or the bet rate's limit
  RuinBounds at_shown;
  RuinBounds true_at_shown; // the proven bracket of the true probability there
  std::optional<HistoryCounts> history;  // nothing for a page's
};

struct KellyAnswer {
  Extended bet_rate;        // ％
  Extended half_rate;       // ％
  RuinOutcome at_rate;
  RuinOutcome at_half_rate;
  std::optional<HistoryCounts> history;  // nothing for a page's
};

struct DoubtAnswer {
  Extended wins;
  Extended bets;
  Extended confidence;      // ％
  planning::DoubtAnswer doubt;
};

// Ruin within a horizon by simulation (--monte-carlo), with its interval.
struct WithinAnswer {
  std::optional<std::uint64_t> horizon;  // nothing: ever
  std::uint64_t seed;
  planning::SimulationResult simulation;
  RuinBounds ever;          // the page's bracket of ruin ever
};

// Ruin within a horizon, exactly, as a proven bracket.
struct WithinExactAnswer {
  std::uint64_t horizon;
  planning::ExactResult exact;
  RuinBounds ever;          // the page's bracket of ruin ever
  RuinBounds true_ever;     // the proven bracket of the true probability
};

// Ruin within t bets for t up to the horizon, exactly: the points asked
// for, the bracket at the horizon and the median bets until ruin.
struct CurveAnswer {
  std::uint64_t horizon;
  std::vector<planning::CurvePoint> points;
  planning::ExactResult result;
  planning::MedianBets median;
  RuinBounds ever;
  RuinBounds true_ever;
};

// A goal before ruin, within a horizon or ever.
struct GoalAnswer {
  Extended goal;                         // 万円
  planning::ShownDecimal goal_typed;     // as typed, for the sentence
  std::optional<std::uint64_t> horizon;  // nothing: ever
  planning::GoalResult result;
};

// A drawdown from the running peak within a horizon, exactly, with the
// quantiles of the largest drawdown.
struct DrawdownAnswer {
  bool of_peak;             // DRAWDOWN in ％ of the peak; else in 万円
  Extended drawdown;
  planning::ShownDecimal drawdown_typed;  // as typed, for the sentence
  std::uint64_t horizon;
  bool lattice;             // computed on whole units
  planning::DrawdownResult result;
  planning::LargestDrawdown largest;
};

// The same by simulation (--monte-carlo), with its intervals.
struct DrawdownSimulatedAnswer {
  bool of_peak;
  Extended drawdown;
  planning::ShownDecimal drawdown_typed;
  std::uint64_t horizon;
  std::uint64_t seed;
  planning::DrawdownSimulation simulation;
};

// Ruin ever for a trade history, each bet a draw from its results.
struct HistoryAnswer {
  std::uint64_t trades;
  history::SkippedLines skipped;  // lines that were not numbers, under --skip-bad
  Extended mean;              // 万円
  Extended largest_loss;      // 万円
  Extended capital;           // 万円
  history::RuinExponent exponent;
  RuinBounds bounds;
};

// Ruin ever for a trade history of multiples of the stake, at a bet rate.
struct StakeAnswer {
  std::uint64_t trades;
  history::SkippedLines skipped;
  Extended bet_rate;   // ％
  Extended capital;    // 万円
  Extended threshold;  // 万円
  history::RuinExponent exponent;  // of the steps ln(1 + h·R)
  RuinBounds bounds;
};

// The doubt in a trade history, by resampling it.
struct HistoryDoubtAnswer {
  HistoryAnswer history;  // the history's own exponent and bracket
  Extended target;        // ％
  Extended confidence;    // ％
  std::uint64_t resamples;
  std::uint64_t seed;
  history::ExponentInterval interval;
  RuinBounds across;  // across the interval
  history::TradesNeeded trades_needed;
};

// Resampled paths of a trade history within a horizon.
struct FanAnswer {
  HistoryAnswer history;  // the history's own exponent and bracket of ruin ever
  std::uint64_t horizon;
  std::uint64_t seed;
  history::HistoryPaths paths;
  Extended ruined_percent;  // of the paths, ruined by the horizon
};

// A simulated chance of resampled paths, with its paths and seed.
struct ResampledChance {
  planning::Estimate chance;
  std::uint64_t paths;
  std::uint64_t seed;
};

// Ruin within a horizon for a trade history: exactly on its lattice of
// whole 円, or by resampling paths.
struct HistoryWithinAnswer {
  HistoryAnswer history;  // with the bracket of ruin ever
  std::uint64_t horizon;
  std::int64_t lattice_yen;                    // the lattice, 0 for none
  bool lattice_too_fine;                       // more work than --work allows
  std::optional<planning::ExactResult> exact;  // on the lattice, unless --monte-carlo
  std::optional<ResampledChance> simulated;
};

// A drawdown from the running peak within a horizon for a trade history:
// exactly on its lattice of whole 円, or by resampling paths.
struct HistoryDrawdownAnswer {
  HistoryAnswer history;
  Extended drawdown;  // 万円
  planning::ShownDecimal drawdown_typed;
  std::uint64_t horizon;
  std::int64_t lattice_yen;  // 0 for none
  bool lattice_too_fine;     // more work than --work allows
  struct Exact {
    planning::ExactResult chance;
    history::HistoryLargestDrawdown largest;
  };
  std::optional<Exact> exact;
  struct Simulated {
    ResampledChance reached;
    std::array<history::SampleQuantile, 5> largest;
  };
  std::optional<Simulated> simulated;
};

// The page's answer over a grid of two entries, each varied over a range:
// the rows vary the first in the page's order, the columns the second, and
// each cell is the bracket, or the page's refusal or error.
struct HeatmapCell {
  bool has_bounds;
  RuinBounds bounds;
  bool refused;          // else, without bounds, an error
  std::string message;   // the refusal or the error
};
struct HeatmapAnswer {
  std::string_view row_entry, column_entry;          // the entries' names
  std::vector<std::string> row_values, column_values;  // with "."
  std::vector<HeatmapCell> cells;                     // row after row
};

// A refusal of an entry, or a question without an answer, in the window's
// words.
struct RefusalAnswer {
  std::string message;
};

// A conversion or arithmetic error, as the error box shows it (with its
// full stop). `hint` says, for a person reading it, what the entry needs.
struct ErrorAnswer {
  std::string message;
  std::string hint;
  bool input_failed = false;  // the input could not be read: the system's reason
};

// The request itself is wrong: what is wrong.
struct UsageAnswer {
  std::string reason;
};

using Answer = std::variant<BracketAnswer, TargetAnswer, KellyAnswer, DoubtAnswer, WithinAnswer,
                            WithinExactAnswer, CurveAnswer, GoalAnswer, DrawdownAnswer, DrawdownSimulatedAnswer, HistoryAnswer, StakeAnswer, HistoryDoubtAnswer, FanAnswer, HistoryWithinAnswer, HistoryDrawdownAnswer, HeatmapAnswer, RefusalAnswer, ErrorAnswer,
                            UsageAnswer>;

}  // namespace tovek::questions
