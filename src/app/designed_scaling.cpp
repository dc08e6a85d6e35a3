// SPDX-License-Identifier: MIT
#include "app/designed_scaling.h"

#include <cstdlib>

namespace tovek::app {
namespace {

// Every variable through which a user asks Qt for a scaling of its own.
constexpr const char* kQtScalingVariables[] = {
    "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR",       "QT_SCREEN_SCALE_FACTORS",
    "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI",
    "QT_AUTO_SCREEN_SCALE_FACTOR",     "QT_DEVICE_PIXEL_RATIO",
};

bool UserChoseQtScaling() {
  for (const char* name : kQtScalingVariables) {
    if (std::getenv(name) != nullptr) return true;
  }
  return false;
}

}  // namespace

void KeepDesignedScaling() {
  if (!UserChoseQtScaling()) setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
}

}  // namespace tovek::app
