// SPDX-License-Identifier: MIT
// A computation stopped from another thread ends by Stopped, soon, and an
// unset signal changes no answer.
#include "numeric/stop_signal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "planning/executor.h"
#include "planning/ruin_within.h"
#include "planning/ruin_within_exact.h"
#include "ruin/fixed_amount.h"
#include "ruin/floating_point_mode.h"
#include "support/thread_executor.h"

namespace tovek::planning {
namespace {

using Clock = std::chrono::steady_clock;

// The walk and its ruin line are built from the same entries, so the exact computations and the
// simulation below judge ruin by one line.
struct Walk {
  RuinWalk walk;
  RuinLine line;
};

Walk Amount(Extended win_rate, Extended win, Extended loss, Extended capital) {
  FloatingPointModeGuard mode;
  const FixedAmountEntries e{win_rate, win, loss, capital};
  return {std::get<RuinWalk>(FixedAmountWalk(e)), RuinLine::OfFixedAmount(e)};
}

// Each runs for minutes unless stopped: 10^9 bets of a walk without drift,
// with work for all of them.
struct LongComputation {
  const char* name;
  std::function<void(const StopSignal&)> run;
};

// Built on the first call, which may come from the computation's thread; a local static is
// initialized once even when threads race for it, and the reference holds until the program ends.
const Walk& EvenAmount() {  // 10 against 10: the sum over hitting times
  static const Walk w = Amount(50, 10, 10, 200);
  return w;
}
// At win rate p a bet gains 10p − 7(1 − p) = 17p − 7 on average; 0.41176 leaves −0.00008, so the
// drift is close to none.
const Walk& UnevenAmount() {  // 10 against 7 at 7/17: the dynamic program
  static const Walk w = Amount(41.176L, 10, 7, 200);
  return w;
}

// The result is dropped, since the caller only looks at whether Stopped is thrown. The settings
// hold the signal's address, so the signal must outlive the call.
void Exactly(const Walk& w, const StopSignal& signal) {
  RuinWithinExactly(w.walk, w.line, ExactSettings{1'000'000'000, 1'000'000'000'000, &signal});
}

// Here the signal arrives through the executor, not the settings. The step budget counts for each
// path, so it is set as high as the horizon; a smaller one would cut the paths and could end the
// run early.
void Simulated(const Walk& w, const StopSignal& signal) {
  test_support::ThreadExecutor threads(4);
  StoppableExecutor executor(threads, signal);
  SimulationSettings settings;
  settings.horizon = 1'000'000'000;
  settings.step_budget = 1'000'000'000;
  settings.paths = 10'000;
  FloatingPointModeGuard mode;
  SimulateRuin(w.walk, w.line, settings, executor);
}

TEST(StopSignal, ALongComputationStoppedFromAnotherThreadEndsStopped) {
  const LongComputation cases[] = {
      {"hitting times", [](const StopSignal& s) { Exactly(EvenAmount(), s); }},
      {"dynamic program", [](const StopSignal& s) { Exactly(UnevenAmount(), s); }},
      {"curve", [](const StopSignal& s) {
         RuinCurveExactly(UnevenAmount().walk, UnevenAmount().line, ExactSettings{1'000'000, 1'000'000'000'000, &s});
       }},
      {"simulation", [](const StopSignal& s) { Simulated(EvenAmount(), s); }},
  };
  for (const LongComputation& c : cases) {
    StopSignal signal;
    bool stopped = false;
    Clock::time_point ended;
    // The thread writes stopped and ended without a lock; that is sound because they are read only
    // after join.
    std::thread computation([&] {
      // An exception that leaves a thread's function ends the whole program, so Stopped has to be
      // caught in here and carried out as a flag.
      try {
        c.run(signal);
      } catch (const Stopped&) {
        stopped = true;
      }
      ended = Clock::now();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Clock::time_point asked = Clock::now();
    signal.Request();
    computation.join();
    // Run to its end it would take minutes: the outcome alone shows the
    // stop, without a bound on time that a loaded machine might miss.
    EXPECT_TRUE(stopped) << c.name;
    RecordProperty(std::string(c.name) + " ms to stop",
                   std::to_string(std::chrono::duration<double, std::milli>(ended - asked).count()));
  }
}

// Compares the 10 bytes of an x87 extended value; the padding after them is indeterminate and
// could differ between equal values. Unlike ==, this also tells 0 from −0.
bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(StopSignal, AnUnsetSignalChangesNoAnswer) {
  const StopSignal unset;
  for (const Walk* w : {&EvenAmount(), &UnevenAmount()}) {
    const ExactResult plain = RuinWithinExactly(w->walk, w->line, ExactSettings{20'000, 2'000'000'000});
    const ExactResult watched = RuinWithinExactly(w->walk, w->line, ExactSettings{20'000, 2'000'000'000, &unset});
    EXPECT_TRUE(SameBits(plain.lower, watched.lower));
    EXPECT_TRUE(SameBits(plain.upper, watched.upper));
    EXPECT_EQ(plain.bets, watched.bets);
    EXPECT_EQ(plain.work, watched.work);
  }
  SimulationSettings settings;
  settings.horizon = 2'000;
  settings.paths = 20'000;
  FloatingPointModeGuard mode;
  test_support::ThreadExecutor threads(4);
  StoppableExecutor watched_threads(threads, unset);
  const SimulationResult plain = SimulateRuin(EvenAmount().walk, EvenAmount().line, settings, threads);
  const SimulationResult watched = SimulateRuin(EvenAmount().walk, EvenAmount().line, settings, watched_threads);
  EXPECT_EQ(plain.ruined, watched.ruined);
  EXPECT_EQ(plain.steps, watched.steps);
  EXPECT_EQ(plain.ruin.value, watched.ruin.value);
  // Without a ruined path the equal counts above would show little.
  EXPECT_GT(plain.ruined, 0u);
}

// The executor's blocks not yet begun when the signal is set never begin.
TEST(StoppableExecutor, BlocksAfterTheStopNeverRun) {
  StopSignal signal;
  // Runs the blocks in order on this thread, so ran needs no atomic and the count is exact: blocks
  // 0 to 9 run, block 9 finishes after its own request, and block 10 never begins.
  SerialExecutor serial;
  StoppableExecutor executor(serial, signal);
  std::size_t ran = 0;
  EXPECT_THROW(executor.ForEach(100,
                                [&](std::size_t i) {
                                  ++ran;
                                  if (i == 9) signal.Request();
                                }),
               Stopped);
  EXPECT_EQ(ran, 10u);
  EXPECT_EQ(executor.Stop(), &signal);
  EXPECT_EQ(serial.Stop(), nullptr);
}

}  // namespace
}  // namespace tovek::planning
