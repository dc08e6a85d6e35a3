// SPDX-License-Identifier: MIT
#include "cli/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace tovek::cli {
namespace {

namespace fs = std::filesystem;

// The file a path names at its end: the target of each symbolic link in
// turn, a relative one read from the link's own directory. A loop, or a
// chain longer than the system's own limit of 40, stops where it is;
// opening it then gives the system's reason.
fs::path FinalTarget(const fs::path& path) {
  fs::path target = path;
  for (int links = 0; links < 40; ++links) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error))) break;
    const fs::path next = fs::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// The permissions open() with 0666 would give a new file now. The umask
// is read by setting it, so the two calls are kept together.
mode_t NewFileMode() {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t wrote = ::write(fd, data + done, size - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// Into what is there, for what cannot be replaced by a rename.
bool WriteInPlace(const fs::path& path, const char* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool wrote = WriteAll(fd, data, size);
  const int saved = errno;
  if (::close(fd) != 0 || !wrote) {
    if (!wrote) errno = saved;
    return false;
  }
  return true;
}

// Into a new file beside `target`, renamed over it once whole. On failure
// the new file is removed and errno keeps the first reason.
bool WriteAndRename(const fs::path& target, const struct stat* existing, const char* data,
                    std::size_t size) {
  const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string name = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const char* temporary = buffer.data();
  const mode_t mode = existing != nullptr ? (existing->st_mode & 07777) : NewFileMode();
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, data, size);
  int saved = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && ::rename(temporary, target.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    ::unlink(temporary);
    errno = saved;
  }
  return ok;
}

}  // namespace

std::string WriteWholeFile(const std::string& path, const char* data, std::size_t size) {
  const fs::path target = FinalTarget(path);
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  bool ok = false;
  if (exists && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) {
    ok = WriteInPlace(target, data, size);
  } else if (exists && S_ISDIR(existing.st_mode)) {
    errno = EISDIR;  // said before any file is made beside it
  } else {
    ok = WriteAndRename(target, exists ? &existing : nullptr, data, size);
  }
  if (ok) return "";
  return "cannot write " + path + ": " + std::strerror(errno);
}

}  // namespace tovek::cli
