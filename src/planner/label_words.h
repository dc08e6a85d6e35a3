// SPDX-License-Identifier: MIT
// A label's words set in one place, so that what hangs on whether it says
// anything follows it: an answer's コピー is there only beside a sentence,
// a status is a stop of Tab only while it holds words to read. QLabel tells
// no one of a new text; the labels that others follow are set here.
#pragma once

#include <QString>
#include <functional>

class QLabel;

namespace tovek::planner {

// Shows `words` in `label`, and tells its followers whether it holds any.
void SetWords(QLabel& label, const QString& words);
void ClearWords(QLabel& label);

// Calls `follow` with whether `label` holds words: now, and after each
// SetWords or ClearWords. The follower lives as long as the label.
void FollowWords(QLabel& label, std::function<void(bool holds_words)> follow);

}  // namespace tovek::planner
