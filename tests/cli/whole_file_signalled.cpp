// SPDX-License-Identifier: MIT
// Writes one chart with WriteWholeFile, as tovek-calc does, to the path it
// is given, and meets a signal in the write's fsync, its temporary made
// and written. Linked with fsync wrapped (-Wl,--wrap=fsync), so that only
// the calls of the write are met.
//
//   whole_file_signalled PATH       fsync never returns: the test sends
//                                   the signal while the write waits
//   whole_file_signalled PATH SIG   SIG comes while it is held back, and
//                                   fsync returns: it waits for the end
//                                   of the write
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/whole_file.h"

namespace {
int g_held_back = 0;
}  // namespace

extern "C" int __wrap_fsync(int fd);

extern "C" int __wrap_fsync(int) {
  if (g_held_back == 0) {
    for (;;) ::pause();
  }
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, g_held_back);
  ::sigprocmask(SIG_BLOCK, &held, nullptr);
  ::raise(g_held_back);
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: whole_file_signalled PATH [SIGNAL]\n", stderr);
    return 64;
  }
  if (argc == 3) g_held_back = std::atoi(argv[2]);
  const std::string chart = "<svg>the new chart</svg>\n";
  const std::string failed = tovek::cli::WriteWholeFile(argv[1], chart.data(), chart.size());
  if (!failed.empty()) std::fprintf(stderr, "%s\n", failed.c_str());
  return failed.empty() ? 0 : 1;
}
