// SPDX-License-Identifier: MIT
#include "app/window_system.h"

#include <cstdlib>

namespace tovek::app {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool HasDesktopSession() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

void PreferXWindowSystem() {
  // The list lets Qt try xcb before wayland. Overwriting matters because an empty variable counts
  // as unset here, yet setenv would otherwise keep it.
  if (!IsSet("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
}

}  // namespace tovek::app
