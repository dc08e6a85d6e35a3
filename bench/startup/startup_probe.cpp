// SPDX-License-Identifier: MIT
// Measures a GUI program's start-up: from its spawn to the mapping of its
// first top-level window on the X server in $DISPLAY, and its resident
// memory once the window has had time to paint. Runs the programs given
// in turn, interleaved, and prints the median of each.
//
//   startup_probe ROUNDS PROGRAM [PROGRAM...]
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Sample {
  double milliseconds;
  long rss_kib;
};

long ResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    long value = 0;
    if (key == "VmRSS:" && status >> value) return value;
  }
  return -1;
}

// One connection for the whole run: it also keeps the X server from
// resetting between rounds.
bool MeasureOnce(xcb_connection_t* x, const char* program, Sample& sample) {
  while (xcb_generic_event_t* stale = xcb_poll_for_event(x)) std::free(stale);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  char* argv[] = {const_cast<char*>(program), nullptr};
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;

  bool mapped = false;
  while (!mapped) {
    xcb_generic_event_t* event = xcb_wait_for_event(x);
    if (event == nullptr) break;
    mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
    std::free(event);
  }
  const auto shown = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  sample = {std::chrono::duration<double, std::milli>(shown - start).count(), ResidentKib(pid)};
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return mapped;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_probe ROUNDS PROGRAM [PROGRAM...]\n");
    return 64;
  }
  const int rounds = std::atoi(argv[1]);
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "startup_probe: no X server\n");
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);
  std::vector<std::vector<Sample>> samples(static_cast<std::size_t>(argc - 2));
  for (int round = 0; round < rounds; ++round) {
    for (int p = 2; p < argc; ++p) {
      Sample s{};
      if (!MeasureOnce(x, argv[p], s)) {
        std::fprintf(stderr, "startup_probe: %s showed no window\n", argv[p]);
        return 1;
      }
      samples[static_cast<std::size_t>(p - 2)].push_back(s);
    }
  }
  for (int p = 2; p < argc; ++p) {
    std::vector<double> ms;
    std::vector<long> rss;
    for (const Sample& s : samples[static_cast<std::size_t>(p - 2)]) {
      ms.push_back(s.milliseconds);
      rss.push_back(s.rss_kib);
    }
    std::printf("%-40s start-up %7.1f ms   resident %7ld KiB   (median of %d)\n", argv[p],
                Median(ms), Median(rss), rounds);
  }
  return 0;
}
