// SPDX-License-Identifier: MIT
#include "cli/sweep_chart_request.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "planning/bet_rate_for_target.h"
#include "planning/capital_for_target.h"
#include "planning/growth_optimal_bet.h"
#include "plot/plot_module.h"
#include "plot/sweep_chart_data.h"
#include "ruin/entry_grammar.h"
#include "ruin/errors.h"
#include "ruin/fixed_format.h"

namespace tovek::cli {
namespace {

struct EntryWords {
  const char* label;
  const char* unit;
};

// The window's labels and units of each page's entries, in the order of
// the command line.
constexpr std::array<EntryWords, 4> kFixedAmountWords = {
    {{"勝率", "％"}, {"勝ち", "万円"}, {"負け", "万円"}, {"資金", "万円"}}};
constexpr std::array<EntryWords, 5> kFixedRatioWords = {
    {{"勝率", "％"}, {"利益/損失", ""}, {"賭け率", "％"}, {"資金", "万円"}, {"破産基準", "万円"}}};

EntryWords WordsOf(Model model, std::size_t i) {
  return model == Model::FixedAmount ? kFixedAmountWords[i] : kFixedRatioWords[i];
}

std::string Title(const Sweep& sweep) {
  std::string title = sweep.model == Model::FixedAmount ? "定額" : "定率";
  for (std::size_t i = 0; i < sweep.entries.size(); ++i) {
    const EntryWords w = WordsOf(sweep.model, i);
    title += "　";
    title += w.label;
    title += " ";
    if (i == sweep.varied) {
      const std::string& e = sweep.entries[i];
      title += e.substr(0, e.find(':')) + "〜" + e.substr(e.find(':') + 1, e.rfind(':') - e.find(':') - 1);
    } else {
      title += sweep.entries[i];
    }
    title += w.unit;
  }
  return title;
}

std::string XTitle(const Sweep& sweep) {
  const EntryWords w = WordsOf(sweep.model, sweep.varied);
  std::string title = w.label;
  if (*w.unit) title += std::string("（") + w.unit + "）";
  return title;
}

Extended Entry(const Sweep& sweep, std::size_t i) { return ParseEntryNumber(sweep.entries[i]); }

std::string Shown(const planning::ShownDecimal& shown) { return planning::ShownText(shown, '.'); }

// The planning answers the chart marks: the capital for the target when
// the capital varies, the bet rate for the target and the Kelly rate when
// the bet rate does. A question without an answer marks nothing.
std::vector<plot::ChartMark> Marks(const Sweep& s, const std::optional<Extended>& target) {
  std::vector<plot::ChartMark> marks;
  try {
    if (s.model == Model::FixedAmount && s.varied == 3 && target) {
      const auto r = planning::CapitalForTarget(
          FixedAmountEntries{Entry(s, 0), Entry(s, 1), Entry(s, 2), 0}, *target);
      if (const auto* a = std::get_if<planning::CapitalAnswer>(&r)) {
        marks.push_back({static_cast<double>(a->exact), "目標の資金 " + Shown(a->shown) + "万円"});
      }
    }
    if (s.model == Model::FixedRatio && s.varied == 3 && target) {
      const auto r = planning::CapitalForTarget(
          FixedRatioEntries{Entry(s, 0), Entry(s, 1), Entry(s, 2), 0, Entry(s, 4)}, *target);
      if (const auto* a = std::get_if<planning::CapitalAnswer>(&r)) {
        marks.push_back({static_cast<double>(a->exact), "目標の資金 " + Shown(a->shown) + "万円"});
      }
    }
    if (s.model == Model::FixedRatio && s.varied == 2) {
      const FixedRatioEntries e{Entry(s, 0), Entry(s, 1), 0, Entry(s, 3), Entry(s, 4)};
      if (target) {
        const auto r = planning::BetRateForTarget(e, *target);
        if (const auto* a = std::get_if<planning::BetRateAnswer>(&r)) {
          marks.push_back({static_cast<double>(a->limit), "目標の賭け率 " + Shown(a->shown) + "％"});
        }
      }
      const auto k = planning::GrowthOptimalBet(e);
      if (const auto* a = std::get_if<planning::GrowthOptimalAnswer>(&k)) {
        marks.push_back({static_cast<double>(a->bet_rate),
                         "ケリー基準 " + FormatRuinPercent(a->bet_rate) + "％"});
      }
    }
  } catch (const Exception&) {
    // An entry that is not a number, or an answer beyond the range: its
    // rows say so, and the chart marks nothing.
  }
  return marks;
}

// Found from where tovek-calc itself lies: bin/../lib/tovek/plugins once
// installed, src/cli/../plot in the build tree.
std::filesystem::path ModulePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  for (const char* relative : {TOVEK_PLOT_MODULE_FROM_BIN, "../plot/tovek-plot.so"}) {
    const std::filesystem::path module = self.parent_path() / relative;
    if (std::filesystem::exists(module, error)) return module;
  }
  return self.parent_path() / TOVEK_PLOT_MODULE_FROM_BIN;  // for the message
}

}  // namespace

std::string DrawSweepChart(const Sweep& sweep, const std::vector<SweepRow>& rows,
                           const RequestOptions& options) {
  plot::SweepChart chart;
  chart.title = Title(sweep);
  chart.x_title = XTitle(sweep);
  chart.log_x = sweep.range.logarithmic;
  for (const SweepRow& row : rows) {
    const bool bounds = row.result.kind == ResultKind::Bounds;
    chart.points.push_back({static_cast<double>(row.value), bounds,
                            static_cast<double>(row.result.lower), static_cast<double>(row.result.upper)});
  }
  std::optional<Extended> target;
  if (!options.target.empty()) {
    try {
      target = ParseEntryNumber(options.target);
    } catch (const EConvertError& e) {
      return e.Message();
    }
    if (!(*target > 0 && *target < 100)) return "the target must lie between 0 and 100 ％";
    chart.target = static_cast<double>(*target);
  }
  chart.marks = Marks(sweep, target);

  const std::filesystem::path module = ModulePath();
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return "the chart module is missing (" + std::string(dlerror()) + ")";
  using Save = const char* (*)(const plot::SweepChart*, const char*);
  const auto save = reinterpret_cast<Save>(dlsym(handle, kSaveSweepChartSymbol));
  if (save == nullptr) return "the chart module has no " + std::string(kSaveSweepChartSymbol);
  // The module stays loaded: Qt keeps threads and handlers until exit.
  return save(&chart, options.plot.c_str());
}

}  // namespace tovek::cli
