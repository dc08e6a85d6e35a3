// SPDX-License-Identifier: MIT
#include "questions/history_cache.h"

namespace tovek::questions {

// Shares one successful `read` per key: the map's lock covers only finding or making the entry,
// and the entry's own once_flag holds callers of the same key until its value is set.
std::shared_ptr<const HistoryReadOrStop> HistoryCache::Find(const std::string& key,
                                                            const std::function<HistoryReadOrStop()>& read) {
  std::shared_ptr<Entry> entry;
  {
    const std::lock_guard lock(mutex_);
    std::shared_ptr<Entry>& slot = entries_[key];
    if (!slot) slot = std::make_shared<Entry>();
    entry = slot;
  }
  // Outside the lock: lines of other files read theirs meanwhile.
  std::call_once(entry->once, [&] {
    // If `read` throws, nothing is stored or counted, and the next caller for the key tries again.
    entry->value = std::make_shared<const HistoryReadOrStop>(read());
    const std::lock_guard lock(mutex_);
    ++reads_;
  });
  return entry->value;
}

std::uint64_t HistoryCache::Reads() const {
  const std::lock_guard lock(mutex_);
  return reads_;
}

}  // namespace tovek::questions
