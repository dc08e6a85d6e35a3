// SPDX-License-Identifier: MIT
// A file that the signals which end a program remove before they end it,
// for a temporary that must not outlive a killed tovek-calc.
#pragma once

#include <signal.h>

#include <array>
#include <string>

namespace tovek::cli {

// While one lives, SIGHUP, SIGINT, SIGQUIT, SIGPIPE and SIGTERM, each where
// it would end the program (at its default: one ignored stays ignored, one
// the program handles stays its own, and one this thread holds back stays
// held back), first remove the file it is told of, then end the program by
// that same signal, so that its status still tells of it. One lives at a
// time in the process; a second waits.
//
//   RemovedOnSignal removed;            // the signals are held back
//   removed.Making();
//   int fd = open(path, O_CREAT | O_EXCL ...);
//   if (fd < 0) removed.NotMade(); else removed.Made(path);  // a signal now removes it
//   ... write ...
//   if (removed.Release()) rename(...); else unlink(...);
class RemovedOnSignal {
 public:
  // Holds the signals back in this thread, so that the file can be made
  // before a signal can come.
  RemovedOnSignal();
  // The dispositions as they were, then the mask: a signal held back
  // meanwhile ends the program now, by its default. errno stays.
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  // The file is about to be made, by open() with O_EXCL: a signal another
  // thread takes until Made or NotMade waits to know whether it was.
  void Making();
  // open() made nothing.
  void NotMade();
  // `path` is made: from now until Release a signal removes it. Lets the
  // signals through.
  void Made(const std::string& path);
  // Holds the signals back again and gives the file back to the caller, to
  // rename or remove, with no signal handled until it is gone. False when
  // a signal came first, which is ending the program: the caller removes
  // the file, and renames nothing.
  bool Release();

  static constexpr std::array<int, 5> kSignals{SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM};

 private:
  sigset_t held_{};          // kSignals
  sigset_t mask_before_{};
  std::array<struct sigaction, kSignals.size()> before_{};
  std::array<bool, kSignals.size()> handled_{};
};

}  // namespace tovek::cli
