// SPDX-License-Identifier: MIT
// The description's and the renderer's words, UTF-8 in string views, as
// the QString a widget shows. Included by .cpp files, never by a header,
// so that no file meets it unasked.
#pragma once

#include <QString>
#include <string_view>

namespace tovek::planner {

QString FromView(std::string_view text);

}  // namespace tovek::planner
