// SPDX-License-Identifier: MIT
#include "cli/removed_on_signal.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace tovek::cli {
namespace {

// Who has the file: nobody (none made, or given back), the thread making
// it, which has yet to say whether open() made it, the handler, which
// removes it, or the thread that made it, renaming or removing it itself.
enum State : int { kNone, kMaking, kMade, kRemoving, kReleasing };

// What the handler reads, set before it may run. Atomics without locks
// are safe in a handler, as a mutex is not.
std::atomic<int> g_state{kNone};
static_assert(std::atomic<int>::is_always_lock_free);
char g_path[PATH_MAX];

// One RemovedOnSignal at a time: the handler knows of one path.
std::mutex g_one_at_a_time;

// Only async-signal-safe calls here. The file is removed unless the thread
// that made it has taken it back. While that thread is making the file,
// or renaming or removing it, this waits: that thread holds the signals
// back meanwhile and so never runs this, but another thread of the program
// (the pool's, Qt's) may, and the program must not end with the file half
// handled. Then the default disposition, and the signal again, unblocked,
// which ends the program by it; errno is not kept, as this never returns.
void RemoveAndEnd(int signal) {
  for (int state = g_state.load();; state = g_state.load()) {
    if (state == kMade && g_state.compare_exchange_strong(state, kRemoving)) {
      ::unlink(g_path);
      break;
    }
    if (state != kMaking && state != kMade && state != kReleasing) break;
  }
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  ::sigaction(signal, &by_default, nullptr);
  ::raise(signal);
  sigset_t just_it;
  sigemptyset(&just_it);
  sigaddset(&just_it, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &just_it, nullptr);
}

bool AtItsDefault(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

}  // namespace

RemovedOnSignal::RemovedOnSignal() {
  g_one_at_a_time.lock();
  // pthread_sigmask is sigprocmask for a program with threads.
  ::pthread_sigmask(SIG_BLOCK, nullptr, &mask_before_);
  sigemptyset(&held_);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    ::sigaction(kSignals[i], nullptr, &before_[i]);
    // One held back already would not end the program, and stays so.
    handled_[i] = AtItsDefault(before_[i]) && sigismember(&mask_before_, kSignals[i]) == 0;
    if (handled_[i]) sigaddset(&held_, kSignals[i]);
  }
  ::pthread_sigmask(SIG_BLOCK, &held_, nullptr);
  struct sigaction handler {};
  handler.sa_handler = RemoveAndEnd;
  handler.sa_mask = held_;  // one signal's handler is not cut short by another's
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (handled_[i]) ::sigaction(kSignals[i], &handler, nullptr);
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  const int saved = errno;  // the reason of the write's failure, for its caller
  ::pthread_sigmask(SIG_BLOCK, &held_, nullptr);
  // The file is given back, removed by the caller, or never made; only a
  // handler that has it keeps it, as it ends the program.
  for (int state = g_state.load(); state != kRemoving && !g_state.compare_exchange_weak(state, kNone);) {
  }
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (handled_[i]) ::sigaction(kSignals[i], &before_[i], nullptr);
  }
  ::pthread_sigmask(SIG_SETMASK, &mask_before_, nullptr);
  g_one_at_a_time.unlock();
  errno = saved;
}

void RemovedOnSignal::Making() { g_state.store(kMaking); }

void RemovedOnSignal::NotMade() { g_state.store(kNone); }

void RemovedOnSignal::Made(const std::string& path) {
  // A path the system took fits; one that did not is not removed.
  if (path.size() < sizeof g_path) {
    std::memcpy(g_path, path.c_str(), path.size() + 1);
    g_state.store(kMade);
  } else {
    g_state.store(kNone);
  }
  ::pthread_sigmask(SIG_UNBLOCK, &held_, nullptr);
}

bool RemovedOnSignal::Release() {
  ::pthread_sigmask(SIG_BLOCK, &held_, nullptr);
  int made = kMade;
  // Another thread's handler has the file and ends the program by its
  // signal: an error of this write's own would tell a wrong status.
  if (!g_state.compare_exchange_strong(made, kReleasing) && made == kRemoving) {
    for (;;) ::pause();
  }
  // A signal that came since, held back here, ends the program once the
  // mask is restored: the file is not to be renamed into place after it.
  sigset_t pending;
  sigemptyset(&pending);
  ::sigpending(&pending);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (handled_[i] && sigismember(&pending, kSignals[i]) == 1) return false;
  }
  return true;
}

}  // namespace tovek::cli
