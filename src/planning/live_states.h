// SPDX-License-Identifier: MIT
// The live states of the exact computations after one count of bets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ruin/extended.h"

namespace tovek::planning {

// The live states of one count of bets, as masses by wins: a window of a
// vector that states leave at both ends and enter at the top. Starts with
// all the mass in the state of no bet.
class LiveStates {
 public:
  bool empty() const { return begin_ == mass_.size(); }
  std::size_t size() const { return mass_.size() - begin_; }
  Extended front() const { return mass_[begin_]; }
  Extended back() const { return mass_.back(); }
  // The wins of the lowest and the highest live state.
  std::uint64_t lowest() const { return lowest_; }
  std::uint64_t highest() const { return lowest_ + size() - 1; }
  void pop_front() {
    ++begin_;
    ++lowest_;
  }
  void pop_back() { mass_.pop_back(); }
  void clear() { begin_ = mass_.size(); }
  Extended Sum() const {
    Extended sum = 0;
    for (std::size_t i = begin_; i < mass_.size(); ++i) sum += mass_[i];
    return sum;
  }

  // Σ mass·weight(wins) over the live states.
  template <typename Weight>
  Extended WeightedSum(Weight weight) const {
    Extended sum = 0;
    for (std::size_t i = begin_; i < mass_.size(); ++i) sum += mass_[i] * weight(lowest_ + (i - begin_));
    return sum;
  }

  // One bet: a win moves a state one win up, a loss leaves its wins.
  void Bet(Extended p, Extended q) {
    if (begin_ > 0 && begin_ >= mass_.size() / 2) {  // keep the window at the front
      mass_.erase(mass_.begin(), mass_.begin() + static_cast<std::ptrdiff_t>(begin_));
      begin_ = 0;
    }
    mass_.push_back(0);
    Extended* m = mass_.data() + begin_;
    for (std::size_t i = size() - 1; i > 0; --i) m[i] = q * m[i] + p * m[i - 1];
    m[0] = q * m[0];
  }

  // The states taken from the bottom while `take(wins)` holds, or from the
  // top: their mass added into `into` one by one, a term counted for each,
  // so that each addition is one rounding of the caller's sum.
  template <typename Take>
  void TakeLowest(Take take, Extended& into, std::uint64_t& terms) {
    while (!empty() && take(lowest())) {
      into += front();
      pop_front();
      ++terms;
    }
  }
  template <typename Take>
  void TakeHighest(Take take, Extended& into, std::uint64_t& terms) {
    while (!empty() && take(highest())) {
      into += back();
      pop_back();
      ++terms;
    }
  }
  // The states at either end whose mass is below `negligible`.
  void TakeNegligible(Extended negligible, Extended& into, std::uint64_t& terms) {
    while (!empty() && front() < negligible) {
      into += front();
      pop_front();
      ++terms;
    }
    while (!empty() && back() < negligible) {
      into += back();
      pop_back();
      ++terms;
    }
  }

 private:
  std::vector<Extended> mass_{1};
  std::size_t begin_ = 0;
  std::uint64_t lowest_ = 0;
};

}  // namespace tovek::planning
