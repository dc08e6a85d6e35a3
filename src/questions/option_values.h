// SPDX-License-Identifier: MIT
// The values of a request's options. Every value an option has before it
// is given comes from its description (StartingValues), never from here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "planning/ruin_within.h"

namespace tovek::questions {

struct OptionValues {
  bool json = false;
  std::optional<unsigned> jobs;             // nothing: every core
  bool win_rate = false;
  std::string confidence;                   // an entry text
  planning::SimulationSettings simulation;  // within --monte-carlo
  bool monte_carlo = false;
  std::uint64_t work = 0;                   // within and curve, exactly
  std::optional<std::uint64_t> points;      // curve: log-spaced points
  std::string plot;
  std::optional<std::string> target;        // an entry text
  std::optional<std::string> floor;         // an entry text
  std::optional<std::string> column;        // history: a table's column
  std::optional<std::string> unit;          // history: its figures' unit
  std::vector<std::string> where;           // history: COLUMN=VALUE, each
  std::string encoding;                     // history: empty to tell from its bytes
  bool skip_bad = false;                    // history: skip what is not a number
  std::uint64_t resamples = 0;              // doubt history
};

}  // namespace tovek::questions
