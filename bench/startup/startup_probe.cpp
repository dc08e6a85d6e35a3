// SPDX-License-Identifier: MIT
// Measures a GUI program's start-up on the X server in $DISPLAY: from its
// spawn to the mapping of its first top-level window, to the first drawing
// into it (the window drawn), and to the last drawing before it stays
// still for a while (the window with what it computes once shown, such as
// a chart), and its resident memory then. Runs the programs given in turn,
// interleaved, and prints the median of each.
//
//   startup_probe ROUNDS PROGRAM [PROGRAM...]
#include <poll.h>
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
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "x_damage.h"

extern char** environ;

namespace {

using namespace tovek::bench;

struct Sample {
  double mapped_ms;
  double drawn_ms;    // NaN without the Damage extension
  double settled_ms;  // NaN without the Damage extension
  long rss_kib;
};

// The window has settled once nothing is drawn into it for this long. On
// Xvfb without a window manager no window is active, so that no cursor
// blinks in it.
constexpr auto kStill = std::chrono::milliseconds(500);
constexpr auto kGiveUp = std::chrono::seconds(10);

long ResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    long value = 0;
    if (key == "VmRSS:" && status >> value) return value;
  }
  return -1;
}

// The next event, or none once `until` has passed.
xcb_generic_event_t* NextEvent(xcb_connection_t* x, std::chrono::steady_clock::time_point until) {
  for (;;) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(x)) return event;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || xcb_connection_has_error(x)) return nullptr;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()) + 1);
  }
}

// One connection for the whole run: it also keeps the X server from
// resetting between rounds. Every window the program creates is watched
// for drawing from its creation, so that no drawing comes before the
// watch; the one mapped is the program's window.
bool MeasureOnce(xcb_connection_t* x, std::optional<std::uint8_t> damage, const char* program, Sample& sample) {
  while (xcb_generic_event_t* stale = xcb_poll_for_event(x)) std::free(stale);

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  pid_t pid = -1;
  char* argv[] = {const_cast<char*>(program), nullptr};
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;

  xcb_window_t window = XCB_NONE;
  std::optional<Clock::time_point> mapped, drawn, last_drawn;
  const auto ms = [start](Clock::time_point at) { return std::chrono::duration<double, std::milli>(at - start).count(); };
  for (;;) {
    const auto until = !mapped ? start + kGiveUp
                       : !damage ? *mapped + std::chrono::milliseconds(400)
                       : last_drawn ? std::min(*last_drawn + kStill, start + kGiveUp)
                                    : start + kGiveUp;
    xcb_generic_event_t* event = NextEvent(x, until);
    if (event == nullptr) break;
    const auto now = Clock::now();
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY && damage) {
      WatchDamage(x, reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
    } else if (type == XCB_MAP_NOTIFY && !mapped) {
      mapped = now;
      window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
    } else if (damage && type == *damage && mapped &&
               reinterpret_cast<DamageNotify*>(event)->drawable == window) {
      if (!drawn) drawn = now;
      last_drawn = now;
    }
    std::free(event);
  }
  const double none = std::numeric_limits<double>::quiet_NaN();
  sample = {mapped ? ms(*mapped) : none, drawn ? ms(*drawn) : none, last_drawn ? ms(*last_drawn) : none,
            ResidentKib(pid)};
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return mapped && (!damage || drawn);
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
  const std::optional<std::uint8_t> damage = StartDamage(x);
  if (!damage) std::fprintf(stderr, "startup_probe: the X server has no Damage: start-up to the mapping only\n");
  std::vector<std::vector<Sample>> samples(static_cast<std::size_t>(argc - 2));
  for (int round = 0; round < rounds; ++round) {
    for (int p = 2; p < argc; ++p) {
      Sample s{};
      if (!MeasureOnce(x, damage, argv[p], s)) {
        std::fprintf(stderr, "startup_probe: %s showed no window\n", argv[p]);
        return 1;
      }
      samples[static_cast<std::size_t>(p - 2)].push_back(s);
    }
  }
  for (int p = 2; p < argc; ++p) {
    std::vector<double> mapped, drawn, settled;
    std::vector<long> rss;
    for (const Sample& s : samples[static_cast<std::size_t>(p - 2)]) {
      mapped.push_back(s.mapped_ms);
      drawn.push_back(s.drawn_ms);
      settled.push_back(s.settled_ms);
      rss.push_back(s.rss_kib);
    }
    std::printf("%-40s mapped %7.1f ms", argv[p], Median(mapped));
    if (damage) std::printf("   drawn %7.1f ms   settled %7.1f ms", Median(drawn), Median(settled));
    std::printf("   resident %7ld KiB   (median of %d)\n", Median(rss), rounds);
  }
  return 0;
}
