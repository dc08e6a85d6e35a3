// SPDX-License-Identifier: MIT
#include "render/fan_chart_words.h"

#include "questions/description.h"

namespace tovek::render {

// Joins the page's name, the file, the trades, the capital, the horizon and the paths into one
// title; the capital is the caller's text, not a number formatted here.
std::string FanChartTitle(const questions::FanAnswer& fan, std::string_view file_name, std::string_view capital) {
  std::string title(questions::PageName(questions::Model::History));
  title += "　";
  title += file_name;
  title += "　";
  title += std::to_string(fan.history.trades);
  title += "件　資金 ";
  title += capital;
  title += "万円　";
  title += std::to_string(fan.horizon);
  title += "回まで（再標本化の試行 ";
  title += std::to_string(fan.paths.paths);
  title += "回）";
  return title;
}

}  // namespace tovek::render
