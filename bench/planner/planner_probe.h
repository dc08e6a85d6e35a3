// SPDX-License-Identifier: MIT
// What the planner's probes share: an application that times every event
// it delivers and tells a watcher when one has been handled, the real
// window on screen, keys typed into it, and the spread of what was timed.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovek::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// The application, which sees every event of the UI thread go by: a hook
// as a timer's timeout is delivered, one once a paint is done, so that a
// paint is timed at its end rather than at its start, and the time each
// event took at the outermost level, where nested events are part of the
// one that sent them.
class ProbeApplication final : public QApplication {
 public:
  using TimerDue = std::function<void(const QTimer&, Clock::time_point due)>;
  // The receiver may be gone by then (a single-shot timer deletes itself):
  // the hooks after an event compare it, never follow it.
  using Painted = std::function<void(const QObject* receiver, Clock::time_point painted)>;
  // Every outermost event, and every paint within one, with the receiver's
  // class as it was when the event was sent.
  using Timed = std::function<void(const char* receiver_class, QEvent::Type, int depth, Clock::duration took)>;

  ProbeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  void OnTimerDue(TimerDue due) { timer_due_ = std::move(due); }
  void OnPainted(Painted painted) { painted_ = std::move(painted); }
  void OnTimed(Timed timed) { timed_ = std::move(timed); }

  bool notify(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    const Clock::time_point start = Clock::now();
    const char* receiver_class = timed_ ? receiver->metaObject()->className() : nullptr;
    if (type == QEvent::Timer && timer_due_) {
      if (const auto* timer = qobject_cast<const QTimer*>(receiver)) timer_due_(*timer, start);
    }
    ++depth_;
    const bool result = QApplication::notify(receiver, event);
    --depth_;
    const Clock::time_point end = Clock::now();
    if (type == QEvent::Paint && painted_) painted_(receiver, end);
    if (timed_ && (depth_ == 0 || type == QEvent::Paint)) timed_(receiver_class, type, depth_, end - start);
    return result;
  }

 private:
  int depth_ = 0;
  TimerDue timer_due_;
  Painted painted_;
  Timed timed_;
};

// The offscreen platform unless a display or a platform is given, so that
// the probes run anywhere; under Xvfb they draw through X as a desktop does.
inline void ChoosePlatform() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
}

// Runs the event loop until `done` holds or `timeout_ms` pass; whether it
// held.
inline bool SpinUntil(const std::function<bool()>& done, int timeout_ms) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (Clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

// Runs the event loop for `ms` milliseconds.
inline void SpinFor(int ms) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  SpinUntil([end] { return Clock::now() >= end; }, ms + 1000);
}

// One key as a user types it at the end of a box: the box's last
// character taken away, or given back.
struct Keystroke {
  QLineEdit* box;
  QChar retyped;  // null: Backspace
};

inline void Type(const Keystroke& key) {
  if (!key.box->hasFocus()) key.box->setFocus();
  key.box->end(false);
  if (key.retyped.isNull()) {
    QTest::keyClick(key.box, Qt::Key_Backspace);
  } else {
    QTest::keyClicks(key.box, QString(key.retyped));
  }
}

// Two keys that take a box's last character away and give it back.
inline std::vector<Keystroke> BackAndForth(QLineEdit* box) {
  const QString text = box->text();
  if (text.isEmpty()) return {};
  return {{box, QChar()}, {box, text.back()}};
}

struct Spread {
  std::size_t count = 0;
  double median = 0, p95 = 0, max = 0;
};

// The nearest-rank percentiles.
inline Spread SpreadOf(std::vector<double> values) {
  Spread spread;
  spread.count = values.size();
  if (values.empty()) return spread;
  std::sort(values.begin(), values.end());
  const auto rank = [&values](double fraction) {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size()) + 0.999999) - 1;
    return values[std::min(index, values.size() - 1)];
  };
  spread.median = rank(0.5);
  spread.p95 = rank(0.95);
  spread.max = values.back();
  return spread;
}

inline void PrintSpread(const char* what, const Spread& spread, double target_ms) {
  std::printf("%-58s median %7.2f ms   p95 %7.2f ms   max %7.2f ms   (n=%zu, target < %.0f ms)\n", what,
              spread.median, spread.p95, spread.max, spread.count, target_ms);
  std::fflush(stdout);
}

// The count given on the command line after `name` (`--rounds 10`), or
// `fallback`.
inline int CountOption(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return std::max(1, std::atoi(argv[i + 1]));
  }
  return fallback;
}

}  // namespace tovek::bench
