// SPDX-License-Identifier: MIT
#include "cli/history_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace tovek::cli {

questions::OpenedHistory HistoryFiles::Open(const std::string& path) const {
  if (path == "-") {
    // A closed stdin reads as empty, or fails in the stream's words.
    if (fcntl(STDIN_FILENO, F_GETFD) == -1) return errno;
    // The program owns std::cin: the reader only borrows it.
    return std::shared_ptr<std::istream>(&std::cin, [](std::istream*) {});
  }
  // A directory opens, and its reads end at once: say so instead.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return EISDIR;
  auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
  if (!*file) return errno;
  return std::shared_ptr<std::istream>(std::move(file));
}

const HistoryFiles& ProgramHistoryFiles() {
  static const HistoryFiles files;
  return files;
}

}  // namespace tovek::cli
