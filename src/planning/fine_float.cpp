// SPDX-License-Identifier: MIT
#include "planning/fine_float.h"

#include <mutex>

namespace tovek::planning {
namespace {

// Runs fifty-digit logarithms and exponentials under one shared mutex, built on first call, so
// even static initializers can use them.
std::mutex& FineConstantsLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

Fine FineLog(const Fine& x) {
  const std::lock_guard<std::mutex> held(FineConstantsLock());
  return log(x);
}

Fine FineExp(const Fine& x) {
  // The same mutex as in FineLog, since a lock for each would let both build ln 2 together.
  const std::lock_guard<std::mutex> held(FineConstantsLock());
  return exp(x);
}

}  // namespace tovek::planning
