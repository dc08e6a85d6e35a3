// SPDX-License-Identifier: MIT
// tovek-calc's exit status: the outcome of the calculation, then the usual
// sysexits. The program returns these and --help states them.
#pragma once

namespace tovek::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRefusal = 1;
inline constexpr int kExitError = 2;
inline constexpr int kExitUsage = 64;             // EX_USAGE
inline constexpr int kExitInputOutputFailed = 74;  // EX_IOERR

}  // namespace tovek::cli
