// SPDX-License-Identifier: MIT
// tovek-planner: every answer of the pages, recomputed as the user types.
#include <QApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "planner/planner_command_line.h"
#include "planner/planner_window.h"
#include "questions/region_separator.h"
#include "version.h"

namespace {

using namespace tovek::planner;

constexpr int kExitUsage = 64;
constexpr int kExitInputOutputFailed = 74;

int Written(const std::string& text) {
  errno = 0;
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  const int why = errno;
  std::fprintf(stderr, "tovek-planner: 書き出せません: %s\n", why != 0 ? std::strerror(why) : "write error");
  return kExitInputOutputFailed;
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

std::variant<PlannerRequest, PlannerUsageError> Read(const std::vector<std::string>& args) {
  const std::vector<std::string_view> views(args.begin(), args.end());
  return ReadPlannerArguments(views);
}

int Answered(const std::variant<PlannerRequest, PlannerUsageError>& read) {
  if (const auto* wrong = std::get_if<PlannerUsageError>(&read)) {
    std::fprintf(stderr, "tovek-planner: %s\n'tovek-planner --help' で使い方を表示します。\n", wrong->reason.c_str());
    return kExitUsage;
  }
  const PlannerRequest& request = std::get<PlannerRequest>(read);
  if (request.mode == PlannerMode::Help) return Written(PlannerHelpText());
  return Written("tovek-planner " TOVEK_VERSION "\n");
}

// A display that cannot be reached is said in one line, with status 1,
// where Qt would abort and advise reinstalling.
void WhileConnecting(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
  if (type != QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return;
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::fprintf(stderr, "tovek-planner: ディスプレイを開けません（DISPLAY=%s、WAYLAND_DISPLAY=%s）\n",
               display != nullptr ? display : "", wayland != nullptr ? wayland : "");
  std::fflush(stderr);
  std::_Exit(1);
}

// A history named on the command line is remembered by its whole path, so
// that the next start finds it from any directory.
std::vector<std::string> Resolved(const PlannerRequest& request) {
  std::vector<std::string> entries = request.entries;
  if (request.model == tovek::questions::Model::History && !entries.empty() && !entries.front().empty()) {
    entries.front() = QFileInfo(QString::fromStdString(entries.front())).absoluteFilePath().toStdString();
  }
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> given(argv + (argc > 0 ? 1 : 0), argv + argc);
  {
    const std::vector<std::string_view> views(given.begin(), given.end());
    if (AsksHelpOrVersion(views)) return Answered(ReadPlannerArguments(views));
  }
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM")) {
    std::fputs(
        "tovek-planner: ウィンドウにはデスクトップが要りますが、DISPLAY も WAYLAND_DISPLAY もありません。\n"
        "tovek-calc が端末で同じ答えを出します。例:\n"
        "  tovek-calc fixed-amount 60 10 10 200\n",
        stderr);
    return 1;
  }
  // The first text of a window waits some milliseconds for fontconfig to
  // read its configuration and caches: read in another thread while the
  // application connects to the display, they are ready for the window.
  std::thread fonts([] { FcInit(); });
  const QtMessageHandler previous = qInstallMessageHandler(WhileConnecting);
  QApplication application(argc, argv);
  qInstallMessageHandler(previous);
  fonts.join();
  QApplication::setOrganizationName(QStringLiteral("tovek"));
  QApplication::setApplicationName(QStringLiteral("tovek-planner"));
  QApplication::setApplicationVersion(QStringLiteral(TOVEK_VERSION));
  tovek::questions::ReadRegionsDecimalSeparator();

  // Qt has taken its own arguments out by now.
  std::vector<std::string> rest;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) rest.push_back(arguments[i].toStdString());
  const auto read = Read(rest);
  if (std::holds_alternative<PlannerUsageError>(read)) return Answered(read);
  const PlannerRequest& request = std::get<PlannerRequest>(read);

  // The first widget reaches the session bus for screen readers, and waits
  // for it; where no bus runs, for one to be launched. It is reached in
  // another thread meanwhile, while this one reads the window's fonts:
  // Qt's font database and the Japanese fallback font.
  std::thread session_bus([] { QDBusConnection::sessionBus(); });
  QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("破産確率"));
  // Fusion draws a group box's frame from a picture, and the first picture
  // read loads Qt's image plugins, some milliseconds of the first paint:
  // another thread loads them while the window is made.
  std::thread image_plugins([] { QImageReader::supportedImageFormats(); });
  PlannerWindow window(PlannerWindow::Building::HiddenAfterFirstPaint);
  window.RestoreSettings();
  if (request.model) window.Open(*request.model, Resolved(request));
  image_plugins.join();
  window.show();
  const int status = QApplication::exec();
  session_bus.join();
  return status;
}
