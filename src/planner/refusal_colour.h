// SPDX-License-Identifier: MIT
// The colour of the page's refusals beside their entries, in every state of
// the label. Set in the label's palette rather than by a style sheet: the
// first style sheet of a window costs its start some milliseconds, for the
// sheet's parser and the style that reads it.
#pragma once

class QLabel;

namespace tovek::planner {

void ShowAsRefusal(QLabel& label);

}  // namespace tovek::planner
