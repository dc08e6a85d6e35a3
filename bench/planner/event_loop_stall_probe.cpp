// SPDX-License-Identifier: MIT
// The longest stall of the planner's event loop while the user types fast:
// a key every 30 ms, a dozen in a box and a fifth of a second to the next
// (where the pause ends and the heavier answers come in), over every box of
// 定額 and 定率, with 期間 shown and again with 感度 shown. A zero-interval
// timer beats once each time the loop goes round; the longest gap between
// two beats is the longest the window could not answer. Prints it, how
// many gaps passed 8 and 16 ms, and the events that made up the longest,
// by the class of their receiver, each as it ended (a paint within a
// window's update ends before it). On a shared machine a gap may be the
// kernel's, the UI thread waiting for a core: each gap's CPU time on the
// UI thread tells them apart, and the gap of most CPU is printed too.
//
//   planner_stall_probe [--rounds N] [--keys K]
//   (N passes over the boxes, 2 unless given; K keys in a box, 12)
#include <time.h>

#include <QTabWidget>

#include "planner/entry_form.h"
#include "planner/planner_window.h"
#include "planner_probe.h"

namespace {

using namespace tovek;
using namespace tovek::bench;
using planner::PlannerWindow;
using questions::Model;

constexpr int kWaitMs = 20000;
constexpr int kKeyEveryMs = 30;
constexpr int kToTheNextBoxMs = 200;

// A key to type, and when, from the start of the typing.
struct Scheduled {
  Keystroke key;
  int at_ms;
};

std::vector<Scheduled> Script(PlannerWindow& window, Model model, int passes, int keys_in_a_box) {
  std::vector<Scheduled> script;
  int at = 0;
  planner::EntryForm& form = window.Form(model);
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t entry = 0; entry < form.Count(); ++entry) {
      const std::vector<Keystroke> keys = BackAndForth(form.Box(entry));
      for (int k = 0; k < keys_in_a_box && !keys.empty(); ++k) {
        script.push_back({keys[static_cast<std::size_t>(k % 2)], at});
        at += kKeyEveryMs;
      }
      at += kToTheNextBoxMs;
    }
  }
  return script;
}

// The CPU time the calling thread has used.
Clock::duration ThreadCpu() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// One event within a gap, as the loop delivered it.
struct Delivered {
  std::string what;
  double ms;
};

// A gap between two beats: how long, how much of it the UI thread
// computed, and the events that filled it.
struct Gap {
  double ms = 0;
  double cpu_ms = 0;
  std::vector<Delivered> events;
};

// The beats of the loop and what each gap between them held.
class Heartbeat {
 public:
  explicit Heartbeat(ProbeApplication& application) {
    beat_.setInterval(0);
    QObject::connect(&beat_, &QTimer::timeout, [this] { Beat(); });
    application.OnTimed([this](const char* receiver_class, QEvent::Type type, int depth, Clock::duration took) {
      if (!beating_ || Ms(took) < 0.5) return;
      const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
      current_.push_back({indent + receiver_class + " " + std::to_string(static_cast<int>(type)), Ms(took)});
    });
  }

  void Start() {
    beating_ = true;
    last_ = Clock::now();
    last_cpu_ = ThreadCpu();
    current_.clear();
    beat_.start();
  }
  void Stop() {
    beat_.stop();
    beating_ = false;
  }

  std::size_t Beats() const { return beats_; }
  std::size_t GapsOver(double ms) const {
    return static_cast<std::size_t>(std::count_if(gaps_.begin(), gaps_.end(), [ms](double gap) { return gap > ms; }));
  }
  // Marks the gap with what the probe did in it.
  void Note(std::string what) {
    if (beating_) current_.push_back({std::move(what), 0});
  }

  const Gap& Longest() const { return longest_; }
  const Gap& Busiest() const { return busiest_; }

 private:
  void Beat() {
    const Clock::time_point now = Clock::now();
    const Clock::duration cpu = ThreadCpu();
    const Gap gap{Ms(now - last_), Ms(cpu - last_cpu_), {}};
    ++beats_;
    // The loop goes round in microseconds: only the gaps that could be
    // seen are kept.
    if (gap.ms >= 1) gaps_.push_back(gap.ms);
    if (gap.ms > longest_.ms) longest_ = {gap.ms, gap.cpu_ms, current_};
    if (gap.cpu_ms > busiest_.cpu_ms) busiest_ = {gap.ms, gap.cpu_ms, current_};
    current_.clear();
    last_ = Clock::now();
    last_cpu_ = ThreadCpu();
  }

  QTimer beat_;
  bool beating_ = false;
  Clock::time_point last_;
  Clock::duration last_cpu_{};
  std::size_t beats_ = 0;
  std::vector<double> gaps_;
  Gap longest_, busiest_;
  std::vector<Delivered> current_;
};

void PrintGap(const char* what, const Gap& gap) {
  std::printf("%s: %.2f ms, %.2f ms of it computing on the UI thread (target < 16 ms)\n", what, gap.ms, gap.cpu_ms);
  std::printf("  the keys typed and the events of 0.5 ms or more in it (receiver class, event type, ms):\n");
  for (const Delivered& event : gap.events) {
    if (event.ms == 0) {
      std::printf("    %s\n", event.what.c_str());
    } else {
      std::printf("    %-50s %7.2f\n", event.what.c_str(), event.ms);
    }
  }
}

int TabNamed(const QTabWidget& tabs, const QString& title) {
  for (int i = 0; i < tabs.count(); ++i) {
    if (tabs.tabText(i) == title) return i;
  }
  return -1;
}

// Types the script on time, the loop running in between.
void Play(const std::vector<Scheduled>& script, Heartbeat& heartbeat) {
  const Clock::time_point start = Clock::now();
  for (const Scheduled& key : script) {
    const Clock::time_point due = start + std::chrono::milliseconds(key.at_ms);
    SpinUntil([due] { return Clock::now() >= due; }, kWaitMs);
    const QString typed = key.key.retyped.isNull() ? QStringLiteral("Backspace") : QString(key.key.retyped);
    heartbeat.Note("(key " + typed.toStdString() + " in " + key.key.box->objectName().toStdString() + ", now \"" +
                   key.key.box->text().toStdString() + "\")");
    Type(key.key);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ChoosePlatform();
  ProbeApplication application(argc, argv);
  const int passes = CountOption(argc, argv, "--rounds", 2);
  // Even, so that every box ends with the text it had.
  const int keys_in_a_box = (CountOption(argc, argv, "--keys", 12) + 1) / 2 * 2;
  Heartbeat heartbeat(application);
  PlannerWindow window;
  window.resize(1000, 1150);
  window.show();
  const auto settle = [&window] {
    if (!SpinUntil([&window] { return window.Settled(); }, kWaitMs)) {
      std::fprintf(stderr, "planner_stall_probe: the window did not settle\n");
      std::exit(1);
    }
  };
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  settle();
  std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));

  for (const char* tab : {"期間", "感度"}) {
    window.AnswerTabs().setCurrentIndex(TabNamed(window.AnswerTabs(), QString::fromUtf8(tab)));
    for (const Model model : {Model::FixedAmount, Model::FixedRatio}) {
      window.Open(model, {});
      settle();
      const std::vector<Scheduled> script = Script(window, model, passes, keys_in_a_box);
      heartbeat.Start();
      Play(script, heartbeat);
      // The answers of the last keys come in too.
      SpinFor(PlannerWindow::kPauseMs + 100);
      settle();
      heartbeat.Stop();
    }
  }

  PrintGap("longest stall of the event loop while typing", heartbeat.Longest());
  PrintGap("stall of the most computing on the UI thread", heartbeat.Busiest());
  std::printf("of %zu iterations, %zu stalled over 8 ms and %zu over 16 ms\n", heartbeat.Beats(),
              heartbeat.GapsOver(8), heartbeat.GapsOver(16));
  return 0;
}
