// SPDX-License-Identifier: MIT
#include "cli/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

#include "cli/removed_on_signal.h"

namespace tovek::cli {
namespace {

namespace fs = std::filesystem;

// Where a path leads at its end: the target of each symbolic link in
// turn, a relative one read from the link's own directory, and whether
// some step passed through /proc or /dev/fd, whose links name open files
// (a pipe, a file opened to append) that a rename would not reach. A loop,
// or a chain longer than the system's own limit of 40, stops where it is;
// opening it then gives the system's reason.
struct Resolved {
  fs::path target;
  bool through_open_files = false;
};

bool NamesOpenFiles(const fs::path& path) {
  std::error_code error;
  const std::string at = fs::absolute(path, error).lexically_normal().string();
  for (const std::string_view root : {"/proc", "/dev/fd"}) {
    if (at == root || (at.starts_with(root) && at[root.size()] == '/')) return true;
  }
  return false;
}

Resolved Resolve(const fs::path& path) {
  Resolved resolved{path, NamesOpenFiles(path)};
  for (int links = 0; links < 40; ++links) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(resolved.target, error))) break;
    const fs::path next = fs::read_symlink(resolved.target, error);
    if (error) break;
    resolved.target = next.is_absolute() ? next : resolved.target.parent_path() / next;
    resolved.through_open_files = resolved.through_open_files || NamesOpenFiles(resolved.target);
  }
  return resolved;
}

// How a path is written: into what is there, by a new file renamed over
// it, or not at all (errno says why).
enum class Way { InPlace, Replace, Refuse };

struct Plan {
  Way way = Way::Replace;
  fs::path path;              // opened in place, or replaced
  bool open_file = false;     // reached through /proc or /dev/fd
  bool exists = false;        // with `existing` its status
  struct stat existing {};
};

Plan PlanFor(const std::string& path) {
  const Resolved resolved = Resolve(path);
  Plan plan;
  plan.path = resolved.target;
  plan.exists = ::stat(resolved.target.c_str(), &plan.existing) == 0;
  if (resolved.through_open_files || (plan.exists && !S_ISREG(plan.existing.st_mode) &&
                                      !S_ISDIR(plan.existing.st_mode))) {
    // The kernel follows the chain itself, to the open file it names.
    plan.way = Way::InPlace;
    plan.path = path;
    plan.open_file = resolved.through_open_files;
  } else if (plan.exists && S_ISDIR(plan.existing.st_mode)) {
    plan.way = Way::Refuse;
    errno = EISDIR;  // said before any file is made beside it
  } else if (plan.exists && ::access(resolved.target.c_str(), W_OK) != 0) {
    plan.way = Way::Refuse;  // as writing it in place would be; errno says why
  } else if (plan.exists && plan.existing.st_nlink > 1) {
    plan.way = Way::InPlace;  // so that its other names see the new bytes
  }
  return plan;
}

// A directory the user may not write (or a read-only one) holds no new
// file, but a file in it that the user may write is written in place.
bool CannotMakeFileBeside() { return errno == EACCES || errno == EPERM || errno == EROFS; }

// The temporary's name, ".NAME.XXXXXX" beside NAME with random letters:
// NAME is shortened, at a whole UTF-8 character, to keep within NAME_MAX.
std::string TemporaryName(const fs::path& target) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::size_t kRandom = 6;
  std::string name = target.filename().string();
  std::size_t keep = std::min(name.size(), std::size_t{NAME_MAX} - 2 - kRandom);
  while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  name.resize(keep);
  // A generator for each thread, seeded by the kernel: O_EXCL keeps a
  // clash of names harmless, and the caller tries another.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  name = "." + name + ".";
  for (std::size_t i = 0; i < kRandom; ++i) name += kLetters[letter(generator)];
  const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
  return (directory / name).string();
}

// A new file beside `target`, made by this process alone, which `removed`
// is told of: -1 and errno on failure. The kernel applies the umask and
// the directory's default ACL to `mode`, as it does for any new file.
int MakeTemporary(const fs::path& target, mode_t mode, std::string& name, RemovedOnSignal& removed) {
  for (int tries = 0; tries < 100; ++tries) {
    name = TemporaryName(target);
    removed.Making();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      removed.Made(name);
      return fd;
    }
    removed.NotMade();
    if (errno != EEXIST) return fd;
  }
  return -1;  // errno is EEXIST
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

// Into what is there, for what cannot be replaced by a rename. An open
// file reached through /proc or /dev/fd is written at its end, as a write
// to the descriptor itself would be (a log opened to append stays whole).
bool WriteInPlace(const fs::path& path, bool open_file, const char* data, std::size_t size) {
  const int flags = open_file ? O_APPEND : O_CREAT | O_TRUNC;
  const int fd = ::open(path.c_str(), O_WRONLY | flags | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool wrote = WriteAll(fd, data, size);
  const int saved = errno;
  if (::close(fd) != 0 || !wrote) {
    if (!wrote) errno = saved;
    return false;
  }
  return true;
}

// The old file's owner, group and permissions on the new one. Only root
// may give a file to another owner: that the owner cannot be kept is no
// failure, but the group the user belongs to can be.
bool KeepOwnerAndMode(int fd, const struct stat& existing) {
  if (::fchown(fd, existing.st_uid, existing.st_gid) != 0 && errno == EPERM) {
    (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
  }
  // After the owner, since a change of owner clears set-user-ID bits.
  return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

// The rename, made to last by syncing the directory that holds it; a
// directory that cannot be synced (some file systems refuse) still has it.
void SyncDirectoryOf(const fs::path& target) {
  const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// Into a new file beside `plan.path`, synced and renamed over it once
// whole. On failure the new file is removed and errno keeps the first
// reason; `made` says whether the new file was made at all. A signal that
// ends the program meanwhile removes the new file first, and the rename
// does not follow it.
bool WriteAndRename(const Plan& plan, const char* data, std::size_t size, bool& made) {
  std::string temporary;
  const mode_t mode = plan.exists ? (plan.existing.st_mode & 0777) : 0666;
  bool ok = false;
  {
    RemovedOnSignal removed;
    const int fd = MakeTemporary(plan.path, mode, temporary, removed);
    made = fd >= 0;
    if (fd < 0) return false;
    ok = (!plan.exists || KeepOwnerAndMode(fd, plan.existing)) && WriteAll(fd, data, size) && ::fsync(fd) == 0;
    int saved = errno;
    if (::close(fd) != 0 && ok) {
      ok = false;
      saved = errno;
    }
    if (!removed.Release() && ok) {
      ok = false;
      saved = EINTR;
    }
    if (ok && ::rename(temporary.c_str(), plan.path.c_str()) != 0) {
      ok = false;
      saved = errno;
    }
    if (!ok) {
      ::unlink(temporary.c_str());
      errno = saved;
      return false;
    }
  }
  SyncDirectoryOf(plan.path);
  return true;
}

std::string CannotWrite(const std::string& path) { return "cannot write " + path + ": " + std::strerror(errno); }

// Whether the path could be opened in place, without changing it: a file
// there is asked with access() (opening a pipe would wait for a reader),
// one that is not is made and removed again.
bool CouldWriteInPlace(const fs::path& path) {
  if (::access(path.c_str(), F_OK) == 0) return ::access(path.c_str(), W_OK) == 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(path.c_str());
  return true;
}

}  // namespace

std::string WriteWholeFile(const std::string& path, const char* data, std::size_t size) {
  const Plan plan = PlanFor(path);
  bool ok = false;
  if (plan.way == Way::InPlace) {
    ok = WriteInPlace(plan.path, plan.open_file, data, size);
  } else if (plan.way == Way::Replace) {
    bool made = false;
    ok = WriteAndRename(plan, data, size, made);
    if (!ok && !made && CannotMakeFileBeside()) ok = WriteInPlace(plan.path, plan.open_file, data, size);
  }
  return ok ? "" : CannotWrite(path);
}

std::string CheckWholeFile(const std::string& path) {
  const Plan plan = PlanFor(path);
  bool ok = false;
  if (plan.way == Way::InPlace) {
    ok = CouldWriteInPlace(plan.path);
  } else if (plan.way == Way::Replace) {
    std::string temporary;
    RemovedOnSignal removed;
    const int fd = MakeTemporary(plan.path, 0600, temporary, removed);
    ok = fd >= 0;
    if (ok) {
      ::close(fd);
      (void)removed.Release();  // removed either way
      ::unlink(temporary.c_str());
    } else if (CannotMakeFileBeside()) {
      ok = CouldWriteInPlace(plan.path);
    }
  }
  return ok ? "" : CannotWrite(path);
}

}  // namespace tovek::cli
