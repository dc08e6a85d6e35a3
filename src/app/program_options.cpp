// SPDX-License-Identifier: MIT
#include "app/program_options.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

#include "version.h"

namespace tovek::app {

std::optional<int> AnswerProgramOptions(int argc, char** argv) {
  if (argc <= 1) return std::nullopt;  // as designed: no arguments at all
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "The probability of ruin of a trader or gambler who repeats the same bet, in a window.\n"
      "tovek-calc gives the same answers in a terminal."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  // Qt's own arguments, such as -platform, are for the application object.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  if (!parser.parse(arguments)) return std::nullopt;
  if (parser.isSet(version)) {
    std::fputs("tovek " TOVEK_VERSION "\n", stdout);
    return 0;
  }
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
    // helpText() would name the program from an application object, which
    // does not exist yet.
    QString text = parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), QStringLiteral("tovek"));
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
  }
  return std::nullopt;
}

}  // namespace tovek::app
