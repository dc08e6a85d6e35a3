// SPDX-License-Identifier: MIT
// Writes one chart with WriteWholeFile, as tovek-calc does, to the path it
// is given, and meets a signal during the write. Linked with open and
// fsync wrapped (-Wl,--wrap=open,--wrap=fsync), so that only the calls of
// the write are met.
//
//   whole_file_signalled PATH                fsync never returns: the test
//                                            sends the signal while the
//                                            write waits
//   whole_file_signalled PATH held-back SIG  SIG comes in fsync while it is
//                                            held back, and fsync returns:
//                                            it waits for the end of the
//                                            write
//   whole_file_signalled PATH elsewhere SIG  SIG is sent to the process as
//                                            soon as the temporary is made,
//                                            and is taken by another thread
//                                            (tovek-calc has its pool's and
//                                            Qt's), which lets it through
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "cli/whole_file.h"

namespace {

enum class Way { Waiting, HeldBack, Elsewhere };
Way g_way = Way::Waiting;
int g_signal = 0;

// Until the thread that lets the signal through has taken it, and then
// long enough for its handler to look at the file, which this thread has
// made and not yet told of. The delay only gives a fault the time to show.
void UntilTakenElsewhere() {
  ::kill(::getpid(), g_signal);
  for (;;) {
    sigset_t pending;
    sigemptyset(&pending);
    ::sigpending(&pending);
    if (sigismember(&pending, g_signal) != 1) break;
    std::this_thread::yield();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __wrap_open(const char* path, int flags, ...);
extern "C" int __wrap_fsync(int fd);

extern "C" int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0) {
    std::va_list rest;
    va_start(rest, flags);
    mode = static_cast<mode_t>(va_arg(rest, unsigned));
    va_end(rest);
  }
  const int fd = __real_open(path, flags, mode);
  // O_EXCL: the temporary, not a directory opened to be synced.
  if (fd >= 0 && (flags & O_EXCL) != 0 && g_way == Way::Elsewhere) UntilTakenElsewhere();
  return fd;
}

extern "C" int __wrap_fsync(int) {
  if (g_way != Way::HeldBack) {
    for (;;) ::pause();
  }
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, g_signal);
  ::sigprocmask(SIG_BLOCK, &held, nullptr);
  ::raise(g_signal);
  return 0;
}

int main(int argc, char** argv) {
  const bool way_given =
      argc == 4 && (std::strcmp(argv[2], "held-back") == 0 || std::strcmp(argv[2], "elsewhere") == 0);
  if (argc != 2 && !way_given) {
    std::fputs("usage: whole_file_signalled PATH [held-back|elsewhere SIGNAL]\n", stderr);
    return 64;
  }
  if (way_given) {
    g_way = std::strcmp(argv[2], "held-back") == 0 ? Way::HeldBack : Way::Elsewhere;
    g_signal = std::atoi(argv[3]);
  }
  if (g_way == Way::Elsewhere) {
    std::thread([] {
      for (;;) ::pause();
    }).detach();
  }
  const std::string chart = "<svg>the new chart</svg>\n";
  const std::string failed = tovek::cli::WriteWholeFile(argv[1], chart.data(), chart.size());
  if (!failed.empty()) std::fprintf(stderr, "%s\n", failed.c_str());
  return failed.empty() ? 0 : 1;
}
