// SPDX-License-Identifier: MIT
#include "planner/history_files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tovek::planner {

// A window has no standard input to offer: "-" is a file's name like any
// other.
questions::OpenedHistory HistoryFiles::Open(const std::string& path) const {
  // A directory opens, and its reads end at once: say so instead.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return EISDIR;
  auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
  if (!*file) return errno != 0 ? errno : ENOENT;
  return std::shared_ptr<std::istream>(std::move(file));
}

}  // namespace tovek::planner
