// SPDX-License-Identifier: MIT
// The histories a batch has read: each file, with the options that read
// it, is read once for the batch's run and shared by every line and thread
// that names it; a file that cannot be read gives its error to each line.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "history/ruin_exponent.h"
#include "history/trade_history.h"
#include "questions/answer.h"

namespace tovek::questions {

// A history read whole and grouped, with the lines it skipped.
struct HistoryRead {
  history::GroupedResults grouped;
  history::SkippedLines skipped;
};
using HistoryReadOrStop = std::variant<HistoryRead, Answer>;

class HistoryCache {
 public:
  // The read of `key`: `read`'s result, read by the first line that asks
  // for it while the others that ask meanwhile wait for it.
  std::shared_ptr<const HistoryReadOrStop> Find(const std::string& key,
                                                const std::function<HistoryReadOrStop()>& read);

  // How many reads there were: one for each distinct key.
  std::uint64_t Reads() const;

 private:
  struct Entry {
    std::once_flag once;
    std::shared_ptr<const HistoryReadOrStop> value;
  };
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Entry>> entries_;
  std::uint64_t reads_ = 0;
};

}  // namespace tovek::questions
