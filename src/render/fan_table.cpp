// SPDX-License-Identifier: MIT
#include "render/fan_table.h"

#include "render/json_writer.h"

namespace tovek::render {

// Writes the header, then a line for each fan point: its bets and its capital quantiles behind
// tabs, without the ends of their intervals.
std::string FanTable(const questions::FanAnswer& fan) {
  std::string table(kFanTableHeader);
  table += '\n';
  for (const history::FanPoint& point : fan.paths.fan) {
    table += std::to_string(point.bets);
    for (const history::SampleQuantile& capital : point.capital) {
      table += '\t';
      table += JsonNumber(capital.value);
    }
    table += '\n';
  }
  return table;
}

}  // namespace tovek::render
