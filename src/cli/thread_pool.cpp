// SPDX-License-Identifier: MIT
#include "cli/thread_pool.h"

#include <algorithm>
#include <atomic>

namespace tovek::cli {
namespace {

// True on the pool's helpers, and on a caller while it takes the items of
// a job the helpers share.
thread_local bool t_in_pool = false;

class InPool {
 public:
  InPool() : was_(t_in_pool) { t_in_pool = true; }
  ~InPool() { t_in_pool = was_; }
  InPool(const InPool&) = delete;
  InPool& operator=(const InPool&) = delete;

 private:
  bool was_;
};

}  // namespace

struct ThreadPool::Job {
  Job(std::size_t items, std::size_t run, std::function<void(std::size_t)> work)
      : count(items), grain(run), block(std::move(work)) {}

  // Takes runs of `grain` items until none is left or one has failed.
  void Take() {
    const InPool in_pool;
    TakeHere();
  }
  // The same for a caller whose helpers stand idle: the work it nests may
  // use them.
  void TakeHere() {
    for (;;) {
      const std::size_t first = next.fetch_add(grain);
      if (first >= count || failed.load()) return;
      const std::size_t end = std::min(count, first + grain);
      for (std::size_t i = first; i < end; ++i) {
        try {
          block(i);
        } catch (...) {
          const std::lock_guard lock(mutex);
          if (!error) error = std::current_exception();
          failed = true;
          return;
        }
      }
    }
  }

  // A helper joins only while the job is open, so that none touches the
  // caller's work once Wait has returned.
  bool Enter() {
    const std::lock_guard lock(mutex);
    if (closed) return false;
    ++active;
    return true;
  }
  void Leave() {
    const std::lock_guard lock(mutex);
    if (--active == 0) idle.notify_all();
  }
  void Close() {
    std::unique_lock lock(mutex);
    closed = true;
    idle.wait(lock, [this] { return active == 0; });
  }

  const std::size_t count;
  const std::size_t grain;
  const std::function<void(std::size_t)> block;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex mutex;
  std::condition_variable idle;
  unsigned active = 0;
  bool closed = false;
  std::exception_ptr error;
};

ThreadPool::ThreadPool(unsigned threads)
    : threads_(threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency())) {}

ThreadPool::~ThreadPool() {
  {
    const std::lock_guard lock(mutex_);
    job_.reset();
    stopping_ = true;
  }
  wake_.notify_all();
  helpers_.clear();  // joins each
}

void ThreadPool::EnsureHelpers() {
  while (helpers_.size() + 1 < threads_) {
    helpers_.emplace_back([this] { Serve(); });
  }
}

void ThreadPool::Serve() {
  std::uint64_t seen = 0;
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || (job_ && generation_ != seen); });
      if (stopping_) return;
      seen = generation_;
      job = job_;
    }
    if (!job->Enter()) continue;
    job->Take();
    job->Leave();
  }
}

std::unique_ptr<ThreadPool::Run> ThreadPool::Start(std::size_t count, std::function<void(std::size_t)> block) {
  // Some 64 runs a thread: few enough fetches, and a fair share at the end.
  const std::size_t grain = std::max<std::size_t>(1, count / (std::size_t{threads_} * 64));
  auto job = std::make_shared<Job>(count, grain, std::move(block));
  bool shared = false;
  {
    const std::lock_guard lock(mutex_);
    if (threads_ > 1 && count > grain && !job_) {
      EnsureHelpers();
      job_ = job;
      ++generation_;
      shared = true;
    }
  }
  if (shared) wake_.notify_all();
  return std::unique_ptr<Run>(new Run(*this, std::move(job), shared));
}

void ThreadPool::Run::Join() noexcept {
  if (joined_) return;
  joined_ = true;
  if (shared_) {
    job_->Take();
  } else {
    job_->TakeHere();
  }
  job_->Close();
  const std::lock_guard lock(pool_.mutex_);
  if (pool_.job_ == job_) pool_.job_.reset();
}

void ThreadPool::Run::Wait() {
  Join();
  if (job_->error) std::rethrow_exception(job_->error);
}

ThreadPool::Run::~Run() { Join(); }

void ThreadPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& block) {
  bool shared = false;
  {
    const std::lock_guard lock(mutex_);
    shared = job_ != nullptr;
  }
  // On a helper, or beside a job the helpers share: here, in order.
  if (t_in_pool || shared || threads_ == 1) {
    for (std::size_t i = 0; i < count; ++i) block(i);
    return;
  }
  Start(count, block)->Wait();
}

}  // namespace tovek::cli
