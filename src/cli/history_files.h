// SPDX-License-Identifier: MIT
// The histories a program reads: files named on its command line or batch
// lines, and standard input for "-".
#pragma once

#include "questions/history_source.h"

namespace tovek::cli {

class HistoryFiles final : public questions::HistorySource {
 public:
  questions::OpenedHistory Open(const std::string& path) const override;
};

// The one the programs hand to every request.
const HistoryFiles& ProgramHistoryFiles();

}  // namespace tovek::cli
