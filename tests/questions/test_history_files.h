// SPDX-License-Identifier: MIT
// The files a test's questions name, opened as the programs open them; the
// question layer itself opens nothing.
#pragma once

#include <cerrno>
#include <fstream>
#include <memory>
#include <string>

#include "questions/history_source.h"

namespace tovek::questions {

class TestHistoryFiles final : public HistorySource {
 public:
  OpenedHistory Open(const std::string& path) const override {
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    if (!*file) return errno;
    return std::shared_ptr<std::istream>(std::move(file));
  }
};

inline const HistorySource& TestHistories() {
  static const TestHistoryFiles files;
  return files;
}

}  // namespace tovek::questions
