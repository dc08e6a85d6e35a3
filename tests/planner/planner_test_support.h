// SPDX-License-Identifier: MIT
// What the planner's tests share: tovek-calc run on the words a panel
// answers, text typed into a box as a user types it, a model chosen by its
// button, the wait for a window or panel to settle, and settings kept in a
// directory of the test's own.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <span>
#include <string>

#include "questions/description.h"

namespace tovek::planner {

class PlannerWindow;

// The longest a test waits for one run of tovek-calc.
inline constexpr int kCalcWaitMs = 60000;

// What one run of tovek-calc wrote; `finished` is false when it did not end
// within kCalcWaitMs.
struct CalcRun {
  bool finished = false;
  int exit_code = -1;
  QByteArray out;
  QByteArray err;
};
// `environment`: tovek-calc's, such as InLocale gives for a locale of the
// test's own; the test's own by default.
CalcRun RunCalc(const QStringList& words,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The test's environment with LC_ALL set to `locale`, so that tovek-calc
// writes its figures in that locale's way whatever the machine's is.
QProcessEnvironment InLocale(const QString& locale);

// tovek-calc's own answer to the words: its sentence, or its message.
QString CalcSays(const QStringList& words);

// tovek-calc's answer object for the words: the last line of its --json.
QJsonObject CalcJson(const QStringList& words);

// tovek-calc's message for refused words: the first line it writes.
QString CalcMessage(const QStringList& words);

QStringList Strings(std::span<const std::string> texts);

// Replaces what the box holds, key by key, as a user would.
void Retype(QLineEdit* box, const QString& text);

// Clicks the window's button of the model.
void ChooseModel(PlannerWindow& window, questions::Model model);

// Keeps the settings the test writes in `dir`, under its own application
// name, away from the user's.
void KeepSettingsIn(const QTemporaryDir& dir, const QString& application);

// Waits until every answer asked of `settling` (a window or a panel) is
// shown.
template <typename Settling>
[[nodiscard]] bool Settles(const Settling& settling, int timeout_ms) {
  return QTest::qWaitFor([&settling] { return settling.Settled(); }, timeout_ms);
}

}  // namespace tovek::planner
