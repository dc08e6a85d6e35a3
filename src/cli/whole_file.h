// SPDX-License-Identifier: MIT
// A file written whole or not at all: the bytes go to a new file beside
// it, which then takes its name, so that a write that fails (a full disk,
// a killed program) leaves the file that was there as it was.
#pragma once

#include <cstddef>
#include <string>

namespace tovek::cli {

// Writes `size` bytes at `data` as the file `path`: empty on success, else
// "cannot write PATH: " and the system's reason, with no new file left
// behind. A symbolic link is followed, and the file it names is replaced,
// so that the link stays. A file that is there keeps its permissions; a
// new one has those of the umask, as open() with 0666 gives. What is not
// a regular file (a terminal, a pipe, /dev/stdout) cannot be replaced and
// is written into as it is.
std::string WriteWholeFile(const std::string& path, const char* data, std::size_t size);

}  // namespace tovek::cli
