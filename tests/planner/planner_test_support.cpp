// SPDX-License-Identifier: MIT
#include "planner_test_support.h"

#include <QApplication>
#include <QJsonDocument>
#include <QProcess>
#include <QRadioButton>

#include "planner/planner_window.h"

namespace tovek::planner {

CalcRun RunCalc(const QStringList& words, const QProcessEnvironment& environment) {
  QProcess calc;
  calc.setProcessEnvironment(environment);
  calc.start(QStringLiteral(TOVEK_CALC_PATH), words);
  CalcRun run;
  // False also when tovek-calc cannot be started, not just on a timeout; the run then keeps exit
  // code -1 and empty output.
  run.finished = calc.waitForFinished(kCalcWaitMs);
  if (!run.finished) return run;
  run.exit_code = calc.exitCode();
  run.out = calc.readAllStandardOutput();
  run.err = calc.readAllStandardError();
  return run;
}

QProcessEnvironment InLocale(const QString& locale) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), locale);
  return environment;
}

QString CalcSays(const QStringList& words) {
  const CalcRun run = RunCalc(words);
  if (!run.finished) return QStringLiteral("(tovek-calc did not finish)");
  // A refusal exits nonzero and is read from standard error; trimming drops the final newline so
  // the text can equal a label's.
  return QString::fromUtf8(run.exit_code == 0 ? run.out : run.err).trimmed();
}

QJsonObject CalcJson(const QStringList& words) {
  const CalcRun run = RunCalc(QStringList(words) << QStringLiteral("--json"));
  if (!run.finished) return {};
  // Trimmed first, or the newline ending the output would make the last piece empty: "a\nb\n"
  // gives "a" and "b". Empty output still splits into one piece, which parses to an empty object.
  const QList<QByteArray> lines = run.out.trimmed().split('\n');
  return QJsonDocument::fromJson(lines.last()).object();
}

QString CalcMessage(const QStringList& words) {
  const CalcRun run = RunCalc(words);
  if (!run.finished) return QStringLiteral("(tovek-calc did not finish)");
  // Chosen by whether standard error holds anything, not by the exit code as in CalcSays.
  const QString out = QString::fromUtf8(run.err.isEmpty() ? run.out : run.err);
  return out.section(QLatin1Char('\n'), 0, 0).trimmed();
}

QStringList Strings(std::span<const std::string> texts) {
  QStringList strings;
  for (const std::string& text : texts) strings << QString::fromStdString(text);
  return strings;
}

void Retype(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  // One Backspace deletes the whole selection, so the box is briefly empty before the first key.
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
}

void ChooseModel(PlannerWindow& window, questions::Model model) {
  window.findChild<QRadioButton*>(QString::fromUtf8(questions::ModelName(model).data()))->click();
}

void KeepSettingsIn(const QTemporaryDir& dir, const QString& application) {
  // Set before a test makes its first QSettings, since Qt works out the settings directory once
  // and keeps it.
  qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
  QApplication::setOrganizationName(QStringLiteral("tovek"));
  QApplication::setApplicationName(application);
}

}  // namespace tovek::planner
