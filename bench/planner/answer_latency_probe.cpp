// SPDX-License-Identifier: MIT
// Key to answer on screen, in the planner's own window, typed with QTest:
//  - the page's bracket, from the key to the end of the paint that shows
//    the label's new text;
//  - the 期間 curve to 10^4 bets and the 感度 heat map, from the end of the
//    pause (the first of the window's pause timers to time out after the
//    key) to the end of the paint that shows the chart or the grid.
// Prints the median, the 95th percentile and the largest of each, on 定額
// 60 10 10 200 and 定率 40 2 5 300 50.
//
//   planner_answer_probe [--rounds N]
#include <QLabel>
#include <QTabWidget>
#include <QThread>
#include <array>

#include "planner/chart_view.h"
#include "planner/curve_panel.h"
#include "planner/entry_form.h"
#include "planner/heat_map_panel.h"
#include "planner/heat_map_view.h"
#include "planner/planner_window.h"
#include "planner_probe.h"

namespace {

using namespace tovek;
using namespace tovek::bench;
using planner::PlannerWindow;
using questions::Model;

constexpr int kWaitMs = 20000;
constexpr std::array kModels{Model::FixedAmount, Model::FixedRatio};

// What the probe waits for: the end of a pause, and the end of the first
// paint of one widget that shows what the caller waits for.
class Watch {
 public:
  explicit Watch(ProbeApplication& application) {
    application.OnTimerDue([this](const QTimer& timer, Clock::time_point due) {
      if (pause_armed_ && timer.isSingleShot() && timer.interval() == PlannerWindow::kPauseMs) {
        pause_end_ = due;
        pause_armed_ = false;
      }
    });
    application.OnPainted([this](const QObject* receiver, Clock::time_point painted) {
      if (receiver == widget_ && !shown_ && shows_()) shown_ = painted;
    });
  }

  struct Times {
    Clock::time_point key;
    std::optional<Clock::time_point> pause_end;
    Clock::time_point shown;
  };

  // Types the key and waits for `widget` to paint with `shows` holding.
  std::optional<Times> Type(const Keystroke& key, const QWidget& widget, std::function<bool()> shows) {
    widget_ = &widget;
    shows_ = std::move(shows);
    shown_.reset();
    pause_end_.reset();
    pause_armed_ = true;
    const Clock::time_point typed = Clock::now();
    bench::Type(key);
    const bool seen = SpinUntil([this] { return shown_.has_value(); }, kWaitMs);
    widget_ = nullptr;
    pause_armed_ = false;
    if (!seen) return std::nullopt;
    return Times{typed, pause_end_, *shown_};
  }

 private:
  const QWidget* widget_ = nullptr;
  std::function<bool()> shows_;
  std::optional<Clock::time_point> shown_;
  bool pause_armed_ = false;
  std::optional<Clock::time_point> pause_end_;
};

void Settle(const PlannerWindow& window) {
  if (!SpinUntil([&window] { return window.Settled(); }, kWaitMs)) {
    std::fprintf(stderr, "planner_answer_probe: the window did not settle\n");
    std::exit(1);
  }
}

void Missed(const char* what) {
  std::fprintf(stderr, "planner_answer_probe: %s never showed\n", what);
  std::exit(1);
}

// The boxes whose last character can go and come back with a bracket each
// time: on 定率 資金 30 would fall below 破産基準 50, and a box of one
// character empty is refused.
std::vector<QLineEdit*> AnsweringBoxes(PlannerWindow& window, Model model) {
  planner::EntryForm& form = window.Form(model);
  if (model == Model::FixedAmount) return {form.Box(0), form.Box(1), form.Box(2), form.Box(3)};
  return {form.Box(0), form.Box(4)};
}

int TabNamed(const QTabWidget& tabs, const QString& title) {
  for (int i = 0; i < tabs.count(); ++i) {
    if (tabs.tabText(i) == title) return i;
  }
  return -1;
}

// A key every 60 ms, ten in a box, and a quarter of a second before the
// next box, as a user moves on: the pause ends there and the heavier
// answers are computed while the next keys are typed.
constexpr int kKeyEveryMs = 60;
constexpr int kKeysInABox = 10;

std::vector<double> PageBracket(PlannerWindow& window, Watch& watch, int rounds) {
  std::vector<double> ms;
  QLabel& label = window.PageRuinLabel();
  for (const Model model : kModels) {
    window.Open(model, {});
    Settle(window);
    const std::vector<QLineEdit*> boxes = AnsweringBoxes(window, model);
    for (int typed = 0; typed < rounds;) {
      const std::vector<Keystroke> keys = BackAndForth(boxes[static_cast<std::size_t>(typed / kKeysInABox) % boxes.size()]);
      int in_box = 0;
      for (; in_box < kKeysInABox && typed < rounds; ++in_box, ++typed) {
        const QString before = label.text();
        const auto times = watch.Type(keys[static_cast<std::size_t>(in_box % 2)], label,
                                      [&label, &before] { return label.text() != before && label.isEnabled(); });
        if (!times) Missed("the page's new bracket");
        ms.push_back(Ms(times->shown - times->key));
        SpinUntil([&times] { return Clock::now() - times->key >= std::chrono::milliseconds(kKeyEveryMs); }, kWaitMs);
      }
      if (in_box % 2 == 1) Type(keys[1]);  // the box keeps its text
      SpinFor(250);
      Settle(window);
    }
  }
  return ms;
}

// 期間 to 10^4 bets: 10000 becomes 1000 and again 10000, and the second is
// timed.
std::pair<std::vector<double>, std::vector<double>> Curve(PlannerWindow& window, Watch& watch, int rounds) {
  constexpr double kHorizon = 10000;
  window.AnswerTabs().setCurrentIndex(TabNamed(window.AnswerTabs(), QStringLiteral("期間")));
  auto& panel = *qobject_cast<planner::CurvePanel*>(window.AnswerTabs().currentWidget());
  planner::ChartView& chart = panel.Chart();
  QLineEdit* horizon = panel.Input(0);
  const auto reaches = [&chart](double bets) {
    return [&chart, bets] {
      return chart.HasChart() && !chart.Chart()->points.empty() && chart.Chart()->points.back().value == bets;
    };
  };
  std::vector<double> from_pause, from_key;
  for (const Model model : kModels) {
    window.Open(model, {});
    horizon->setFocus();
    horizon->selectAll();
    QTest::keyClicks(horizon, QStringLiteral("10000"));
    Settle(window);
    const std::vector<Keystroke> keys = BackAndForth(horizon);
    for (int i = 0; i < rounds; ++i) {
      if (!watch.Type(keys[0], chart, reaches(kHorizon / 10))) Missed("the curve to 10^3");
      Settle(window);
      const auto times = watch.Type(keys[1], chart, reaches(kHorizon));
      if (!times || !times->pause_end) Missed("the curve to 10^4");
      from_pause.push_back(Ms(times->shown - *times->pause_end));
      from_key.push_back(Ms(times->shown - times->key));
      Settle(window);
    }
  }
  return {from_pause, from_key};
}

// 感度 after a key in an entry box: a new grid each time.
std::pair<std::vector<double>, std::vector<double>> HeatMap(PlannerWindow& window, Watch& watch, int rounds) {
  window.AnswerTabs().setCurrentIndex(TabNamed(window.AnswerTabs(), QStringLiteral("感度")));
  auto& panel = *window.findChild<planner::HeatMapPanel*>();
  planner::HeatMapView& view = panel.View();
  bool answered = false;
  QObject::connect(&panel, &planner::HeatMapPanel::Answered, [&answered] { answered = true; });
  std::vector<double> from_pause, from_key;
  for (const Model model : kModels) {
    window.Open(model, {});
    Settle(window);
    const std::vector<QLineEdit*> boxes = AnsweringBoxes(window, model);
    // Each box's last character goes, and comes back.
    std::vector<Keystroke> keys;
    for (int i = 0; i < rounds; ++i) {
      if (i % 2 == 0) keys = BackAndForth(boxes[static_cast<std::size_t>(i / 2) % boxes.size()]);
      answered = false;
      const auto times = watch.Type(keys[static_cast<std::size_t>(i % 2)], view,
                                    [&answered, &view] { return answered && view.isEnabled(); });
      if (!times || !times->pause_end) Missed("the heat map");
      from_pause.push_back(Ms(times->shown - *times->pause_end));
      from_key.push_back(Ms(times->shown - times->key));
      Settle(window);
      if (i == rounds - 1 && i % 2 == 0) Type(keys[1]);
    }
    Settle(window);
  }
  return {from_pause, from_key};
}

}  // namespace

int main(int argc, char** argv) {
  ChoosePlatform();
  ProbeApplication application(argc, argv);
  const int rounds = CountOption(argc, argv, "--rounds", 100);
  Watch watch(application);
  PlannerWindow window;
  window.resize(1000, 1150);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) Missed("the window");
  Settle(window);
  std::printf("platform %s, %d threads in the pool\n", qPrintable(QGuiApplication::platformName()),
              QThread::idealThreadCount());

  PrintSpread("the page's bracket, key to its label painted", SpreadOf(PageBracket(window, watch, rounds)), 30);
  const auto [curve, curve_from_key] = Curve(window, watch, std::max(1, rounds * 3 / 10));
  PrintSpread("期間 to 10^4 bets, end of the pause to the chart painted", SpreadOf(curve), 100);
  PrintSpread("  the same from the key", SpreadOf(curve_from_key), 100 + PlannerWindow::kPauseMs);
  const auto [heat, heat_from_key] = HeatMap(window, watch, std::max(1, rounds * 3 / 10));
  PrintSpread("感度 24×24, end of the pause to the grid painted", SpreadOf(heat), 150);
  PrintSpread("  the same from the key", SpreadOf(heat_from_key), 150 + PlannerWindow::kPauseMs);
  return 0;
}
