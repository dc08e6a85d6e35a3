// SPDX-License-Identifier: MIT
// One panel's answer, computed on the window's pool and shown on the UI
// thread: only the latest asked for is shown, and while one is computed the
// next waits, replaced by any asked after it, so that fast typing never
// queues more than one computation a panel. A computation overtaken by a
// newer request, dropped or stopped is stopped where it stands: its loops
// see its stop signal within a few milliseconds, and it ends without an
// answer.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "planner/planner_answers.h"
#include "questions/executor.h"

namespace tovek::planner {

class LatestAnswer final : public QObject {
 public:
  // The work runs its blocks on the executor it is given, which carries
  // the computation's stop signal down to the loops.
  using Work = std::function<Shown(questions::Executor&)>;
  using Show = std::function<void(const Shown&)>;

  // The pool must outlive every computation: its owner waits for it before
  // this object goes.
  LatestAnswer(QThreadPool& pool, QObject* parent) : QObject(parent), pool_(pool) {}

  void Ask(Work work, Show show) {
    waiting_ = Job{std::move(work), std::move(show), ++asked_};
    if (running_) {
      running_->Request();
    } else {
      StartWaiting();
    }
  }

  // Work that takes no executor cannot be stopped where it stands: it runs
  // to its end when overtaken, and only its result is dropped. Pass the
  // executor down instead.
  void Ask(std::function<Shown()> work, Show show) {
    Ask(Work([work = std::move(work)](questions::Executor&) { return work(); }), std::move(show));
  }

  // Whether a computation runs or waits: what is shown is not the latest.
  bool Busy() const { return running_ != nullptr || waiting_.has_value(); }

  // Nothing asked so far is shown: the one waiting is forgotten and the one
  // running stopped.
  void Drop() {
    waiting_.reset();
    ++asked_;
    if (running_) running_->Request();
  }

  // The panel's 停止: the same as Drop, for the user.
  void Stop() { Drop(); }

  // The computations that ended stopped rather than at their end.
  std::uint64_t StoppedCount() const { return stopped_; }

 private:
  struct Job {
    Work work;
    Show show;
    std::uint64_t number;
  };

  // The work's answer, or nothing where it was stopped.
  static std::optional<Shown> Computed(const Work& work, const questions::StopSignal& signal) {
    questions::SerialExecutor serial;
    questions::StoppableExecutor executor(serial, signal);
    try {
      return work(executor);
    } catch (const questions::Stopped&) {
      return std::nullopt;
    } catch (const std::exception& e) {  // memory, most likely
      return Shown{false, e.what(), {}};
    }
  }

  void StartWaiting() {
    auto signal = std::make_shared<questions::StopSignal>();
    running_ = signal;
    Job job = std::move(*waiting_);
    waiting_.reset();
    pool_.start([this, job = std::move(job), signal = std::move(signal)] {
      std::optional<Shown> shown = Computed(job.work, *signal);
      QMetaObject::invokeMethod(
          this, [this, show = job.show, number = job.number, shown = std::move(shown)] { Finished(show, number, shown); },
          Qt::QueuedConnection);
    });
  }

  void Finished(const Show& show, std::uint64_t number, const std::optional<Shown>& shown) {
    running_.reset();
    if (!shown) ++stopped_;
    if (waiting_) StartWaiting();
    if (shown && number == asked_) show(*shown);
  }

  QThreadPool& pool_;
  std::optional<Job> waiting_;
  std::uint64_t asked_ = 0;
  std::uint64_t stopped_ = 0;
  // The running computation's signal; none while nothing runs.
  std::shared_ptr<questions::StopSignal> running_;
};

}  // namespace tovek::planner
