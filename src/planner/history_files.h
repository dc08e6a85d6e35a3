// SPDX-License-Identifier: MIT
// The histories the planner reads: files the user names.
#pragma once

#include "questions/history_source.h"

namespace tovek::planner {

class HistoryFiles final : public questions::HistorySource {
 public:
  questions::OpenedHistory Open(const std::string& path) const override;
};

}  // namespace tovek::planner
