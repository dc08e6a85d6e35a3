// SPDX-License-Identifier: MIT
#include "app/program_options.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "version.h"

namespace tovek::app {
namespace {

// The answer of --help or --version, written out: a write that fails (a
// full disk, a reader that has gone) is status 74, as tovek-calc's.
int Written(const char* text) {
  errno = 0;
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  const int why = errno;
  std::fprintf(stderr, "tovek: cannot write the answer: %s\n", why != 0 ? std::strerror(why) : "write error");
  return 74;
}

}  // namespace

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
  if (parser.isSet(version)) return Written("tovek " TOVEK_VERSION "\n");
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
    // helpText() would name the program from an application object, which
    // does not exist yet.
    QString text = parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), QStringLiteral("tovek"));
    return Written(text.toLocal8Bit().constData());
  }
  return std::nullopt;
}

}  // namespace tovek::app
