// SPDX-License-Identifier: MIT
#include "planner/qt_text.h"

namespace tovek::planner {

QString FromView(std::string_view text) {
  // The length is passed because a view need not end in a null.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tovek::planner
