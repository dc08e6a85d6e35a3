// SPDX-License-Identifier: MIT
// One panel's answer, computed on the window's pool and shown on the UI
// thread: only the latest asked for is shown, and while one is computed the
// next waits, replaced by any asked after it, so that fast typing never
// queues more than one computation a panel.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "planner/planner_answers.h"

namespace tovek::planner {

class LatestAnswer final : public QObject {
 public:
  using Work = std::function<Shown()>;
  using Show = std::function<void(const Shown&)>;

  // The pool must outlive every computation: its owner waits for it before
  // this object goes.
  LatestAnswer(QThreadPool& pool, QObject* parent) : QObject(parent), pool_(pool) {}

  void Ask(Work work, Show show) {
    waiting_ = Job{std::move(work), std::move(show), ++asked_};
    if (!running_) StartWaiting();
  }

  // Whether a computation runs or waits: what is shown is not the latest.
  bool Busy() const { return running_ || waiting_.has_value(); }

  // A computation already started runs to its end; its result is then
  // dropped.
  void Drop() {
    waiting_.reset();
    ++asked_;
  }

 private:
  struct Job {
    Work work;
    Show show;
    std::uint64_t number;
  };

  static Shown Computed(const Work& work) {
    try {
      return work();
    } catch (const std::exception& e) {  // memory, most likely
      return Shown{false, e.what(), {}};
    }
  }

  void StartWaiting() {
    running_ = true;
    Job job = std::move(*waiting_);
    waiting_.reset();
    pool_.start([this, job = std::move(job)] {
      Shown shown = Computed(job.work);
      QMetaObject::invokeMethod(
          this, [this, show = job.show, number = job.number, shown = std::move(shown)] { Finished(show, number, shown); },
          Qt::QueuedConnection);
    });
  }

  void Finished(const Show& show, std::uint64_t number, const Shown& shown) {
    running_ = false;
    if (waiting_) StartWaiting();
    if (number == asked_) show(shown);
  }

  QThreadPool& pool_;
  std::optional<Job> waiting_;
  std::uint64_t asked_ = 0;
  bool running_ = false;
};

}  // namespace tovek::planner
