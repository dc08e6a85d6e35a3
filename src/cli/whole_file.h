// SPDX-License-Identifier: MIT
// A file written whole or not at all: the bytes go to a new file beside
// it, which then takes its name, so that a write that fails (a full disk,
// a killed program, a power loss) leaves the file that was there as it was.
#pragma once

#include <cstddef>
#include <string>

namespace tovek::cli {

// Writes `size` bytes at `data` as the file `path`: empty on success, else
// "cannot write PATH: " and the system's reason, with no new file left
// behind: a signal that ends the program meanwhile removes the new file
// before it ends it (see removed_on_signal.h). A symbolic link is
// followed, and the file it names is replaced, so that the link stays. A
// file that is there keeps its permissions and, where the user may give
// them, its owner and group; a new one has those the umask and the
// directory's default ACL give. Written into as it is, since a rename
// would lose it: what is not a regular file (a terminal, a
// pipe, /dev/stdout), what a link reaches through /proc or /dev/fd, a file
// of several hard links, and a file in a directory the user cannot write.
std::string WriteWholeFile(const std::string& path, const char* data, std::size_t size);

// Whether WriteWholeFile(path, ...) could write, asked before any work:
// empty, or the same words it would say. Nothing it makes stays.
std::string CheckWholeFile(const std::string& path);

}  // namespace tovek::cli
