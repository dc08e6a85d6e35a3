// SPDX-License-Identifier: MIT
#include "planning/drawdown_exact.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "planning/exact_bounds.h"
#include "planning/fall_bound.h"
#include "planning/live_states.h"
#include "ruin/floating_point_mode.h"

namespace tovek::planning {
namespace {

// A count of units or losses this large lies beyond the reach of any
// horizon the work allows.
constexpr std::uint64_t kOutOfReach = std::uint64_t{1} << 62;
// The most live states at once: 2^23 masses, twice, are 256 MiB.
constexpr std::uint64_t kMostStates = std::uint64_t{1} << 23;

std::uint64_t CountNear(Extended value) {
  if (!(value < static_cast<Extended>(kOutOfReach))) return kOutOfReach;
  return value > 0 ? static_cast<std::uint64_t>(value) : 0;
}

// The fewest units k of a lattice walk with k·step ≥ v·depth, decided by
// `enough`: Ruined(v, k).
std::uint64_t UnitsOf(const DrawdownWalk& walk, const RuinLine& enough, Extended depth) {
  const std::uint64_t v = walk.lattice->v;
  std::uint64_t k = CountNear(std::ceil(depth / walk.step * static_cast<Extended>(v)));
  if (k < kOutOfReach) {
    while (k > 0 && enough.Ruined(v, k - 1)) --k;
    while (!enough.Ruined(v, k)) ++k;
  }
  return std::max<std::uint64_t>(k, 1);
}

// Where each row of the chain (i wins since the peak) begins and ends, and
// when the peak stands high enough that ruin can no longer come first.
class Shape {
 public:
  Shape(const DrawdownWalk& walk, const DrawdownDepth& depth)
      : walk_(walk),
        depth_(depth),
        lattice_(walk.lattice.has_value()),
        lines_(LinesOf(walk, depth)),
        peak_(lines_.peak),
        reached_(lines_.reached),
        deep_(lines_.deep),
        short_of_ruin_(walk.depth_term, walk.step_term, 0) {}

  bool folds() const { return lattice_; }
  std::uint64_t u() const { return walk_.lattice->u; }
  std::uint64_t v() const { return walk_.lattice->v; }

  // The first j below the peak after i wins: j·step > i·rise; row 0 holds
  // the peak itself.
  std::uint64_t RowStart(std::uint64_t i) {
    Extend(i);
    return starts_[i];
  }
  // The first j at the drawdown: j·step ≥ i·rise + depth.
  std::uint64_t RowEnd(std::uint64_t i) {
    Extend(i);
    return ends_[i];
  }

  // After `wins` and `losses` from the start: the capital at or above the
  // drawdown, so that ruin implies the drawdown from here on.
  bool Deep(std::uint64_t wins, std::uint64_t losses) const {
    if (!lattice_ || !walk_.lattice->ruin_on_units) return deep_.Ruined(losses, wins);
    // v·depth ≥ (units − position)·step, the position a·u − b·v in units.
    const std::uint64_t up = wins * u(), down = depth_.units + losses * v();
    if (up >= down) return true;
    return short_of_ruin_.Ruined(down - up, v());
  }

 private:
  void Extend(std::uint64_t i) {
    while (starts_.size() <= i) {
      const std::uint64_t row = starts_.size();
      starts_.push_back(row == 0 ? 0 : StartOf(row));
      ends_.push_back(EndOf(row));
    }
  }

  std::uint64_t StartOf(std::uint64_t i) const {
    if (lattice_) return i * u() / v() + 1;
    std::uint64_t j = CountNear(std::floor(static_cast<Extended>(i) * walk_.rise / walk_.step) + 1);
    if (j >= kOutOfReach) return kOutOfReach;
    while (j > 0 && !peak_.Ruined(j - 1, i)) --j;
    while (peak_.Ruined(j, i)) ++j;
    return j;
  }

  std::uint64_t EndOf(std::uint64_t i) const {
    if (lattice_) return std::min(kOutOfReach, (i * u() + depth_.units + v() - 1) / v());
    std::uint64_t j = CountNear(std::ceil((static_cast<Extended>(i) * walk_.rise + depth_.depth) / walk_.step));
    if (j >= kOutOfReach) return kOutOfReach;
    while (j > 0 && reached_.Ruined(i, j - 1)) --j;
    while (!reached_.Ruined(i, j)) ++j;
    return j;
  }

  const DrawdownWalk& walk_;
  DrawdownDepth depth_;
  bool lattice_;
  DrawdownLines lines_;
  RuinLine peak_;           // Ruined(j, i): i·rise ≥ j·step
  RuinLine reached_;        // Ruined(i, j): j·step ≥ i·rise + depth
  RuinLine deep_;           // Ruined(b, a): a·rise + C ≥ b·step + depth
  RuinLine short_of_ruin_;  // Ruined(m, v): v·C ≥ m·step
  std::vector<std::uint64_t> starts_, ends_;
};

// The live states of one row, j from `first` on.
struct Row {
  std::uint64_t first = 0;
  std::vector<Extended> mass;
  bool empty() const { return mass.empty(); }
  std::uint64_t end() const { return first + mass.size(); }
};

// The distance from the peak, bet by bet.
class Chain {
 public:
  Chain(Shape& shape, Extended p) : shape_(shape), p_(p), q_(1 - p) {}

  void Start() { rows_ = {Row{0, {1}}}; }
  std::uint64_t States() const {
    std::uint64_t states = 0;
    for (const Row& row : rows_) states += row.mass.size();
    return states;
  }
  Extended Sum() const {
    Extended sum = 0;
    for (const Row& row : rows_) {
      for (const Extended m : row.mass) sum += m;
    }
    return sum;
  }

  // One bet, with `entering` reaching the peak from the walk followed from
  // its start.
  void Bet(Extended entering) {
    const std::size_t old_rows = rows_.size();
    const std::size_t new_rows = shape_.folds() ? shape_.v() : old_rows + 1;
    next_.resize(new_rows);
    Extended peak = entering;
    ++additions;
    for (std::size_t i = new_rows; i-- > 0;) {
      const Row* stay = i < old_rows ? &rows_[i] : nullptr;
      const Row* climb = nullptr;
      std::uint64_t shift = 0;
      if (i > 0) {
        climb = i - 1 < old_rows ? &rows_[i - 1] : nullptr;
      } else if (shape_.folds() && shape_.v() - 1 < old_rows) {
        climb = &rows_[shape_.v() - 1];
        shift = shape_.u();
      }
      Fill(next_[i], i, stay, climb, shift, peak);
    }
    next_[0].mass[0] += peak;
    rows_.swap(next_);
    DropNegligible();
  }

  Extended hits = 0, dropped = 0;
  std::uint64_t additions = 0;

 private:
  // Row i after the bet: the losses of `stay` one j on, the wins of
  // `climb` `shift` j back; wins that reach the peak go to it.
  void Fill(Row& out, std::uint64_t i, const Row* stay, const Row* climb, std::uint64_t shift,
            Extended& peak) {
    const std::uint64_t start = shape_.RowStart(i), end = shape_.RowEnd(i);
    std::uint64_t lo = std::numeric_limits<std::uint64_t>::max(), hi = 0;
    if (stay != nullptr && !stay->empty()) {
      lo = std::min(lo, stay->first + 1);
      hi = std::max(hi, std::min(stay->end() + 1, end));
    }
    if (climb != nullptr && !climb->empty() && climb->end() > start + shift) {
      lo = std::min(lo, std::max(climb->first, start + shift) - shift);
      hi = std::max(hi, climb->end() - shift);
    }
    if (i == 0) lo = 0, hi = std::max<std::uint64_t>(hi, 1);  // the peak
    out.mass.clear();
    out.first = 0;
    // With no live state left in the row, its mass still goes to the peak
    // and to the drawdown.
    if (lo < hi) {
      out.first = lo;
      out.mass.assign(hi - lo, 0);
    }
    if (stay != nullptr) {
      for (std::uint64_t j = stay->first; j < stay->end(); ++j) {
        const Extended m = stay->mass[j - stay->first];
        if (j + 1 < end) {
          out.mass[j + 1 - lo] = q_ * m;
        } else {
          hits += q_ * m;
          ++additions;
        }
      }
    }
    if (climb != nullptr) {
      for (std::uint64_t j = climb->first; j < climb->end(); ++j) {
        const Extended m = climb->mass[j - climb->first];
        if (j < start + shift) {
          peak += p_ * m;
          ++additions;
        } else {
          out.mass[j - shift - lo] += p_ * m;
        }
      }
    }
  }

  void DropNegligible() {
    for (Row& row : rows_) {
      for (Extended& m : row.mass) {
        if (m != 0 && m < kNegligibleMass) {
          dropped += m;
          ++additions;
          m = 0;
        }
      }
      std::size_t front = 0;
      while (front < row.mass.size() && row.mass[front] == 0) ++front;
      while (row.mass.size() > front && row.mass.back() == 0) row.mass.pop_back();
      if (front > 0) {
        row.mass.erase(row.mass.begin(), row.mass.begin() + static_cast<std::ptrdiff_t>(front));
        row.first += front;
      }
    }
    if (!shape_.folds()) {
      while (rows_.size() > 1 && rows_.back().empty()) rows_.pop_back();
    }
  }

  Shape& shape_;
  Extended p_, q_;
  std::vector<Row> rows_, next_;
};

}  // namespace

DrawdownDepth DepthAsked(const DrawdownWalk& walk, Extended depth) {
  TOVEK_ASSERT_CALCULATION_MODE();
  // The fixed-amount walk's scale is its terms' own.
  if (walk.loss_step == 0) return DepthAsked(walk, depth, LineTerm(depth));
  DrawdownDepth asked{depth, 0, std::nullopt};
  if (walk.lattice) asked.units = UnitsOf(walk, RuinLine(walk.step, depth, 0), depth);
  return asked;
}

DrawdownDepth DepthAsked(const DrawdownWalk& walk, Extended depth, const LineTerm& term) {
  TOVEK_ASSERT_CALCULATION_MODE();
  DrawdownDepth asked{depth, 0, term};
  if (walk.lattice) asked.units = UnitsOf(walk, RuinLine(walk.step_term, term, 0), depth);
  return asked;
}

DrawdownLines LinesOf(const DrawdownWalk& walk, const DrawdownDepth& depth) {
  if (depth.term) {
    return {RuinLine(walk.rise_term, walk.step_term, 0), RuinLine(walk.step_term, walk.rise_term, *depth.term),
            RuinLine(walk.rise_term, walk.step_term, *depth.term, walk.depth_term)};
  }
  return {RuinLine(walk.rise, walk.step, 0), RuinLine(walk.step, walk.rise, depth.depth),
          RuinLine(walk.rise, walk.step, depth.depth, walk.depth)};
}

DrawdownDepth DepthOfUnits(const DrawdownWalk& walk, std::uint64_t units) {
  const Extended depth = walk.step * static_cast<Extended>(units) / static_cast<Extended>(walk.lattice->v);
  if (walk.loss_step != 0) return {depth, units, std::nullopt};
  // units·L / v, exactly.
  return {depth, units, LineTerm::OfRational(Quotient(Product(walk.step_term.exact(), Rational{units, 1}),
                                                      Rational{walk.lattice->v, 1}))};
}

DrawdownResult DrawdownWithin(const DrawdownWalk& walk, const DrawdownDepth& depth,
                              const DrawdownSettings& settings, std::optional<Extended> stop_at) {
  FloatingPointModeGuard mode;
  // A walk that starts at the threshold stops before any bet, and falls
  // nowhere.
  if (walk.ruin.Ruined(0, 0)) return {0, 0, 100, settings.horizon, 0, 0, 0, 0};
  Shape shape(walk, depth);
  Chain chain(shape, walk.p);
  const Extended p = walk.p, q = 1 - p;
  // The walk from its start, while its peak stands too low for ruin to
  // imply the drawdown.
  LiveStates band;
  Extended ruined_first = 0;
  if (shape.Deep(0, 0)) {
    band.clear();
    chain.Start();
  }
  DrawdownResult result{};
  std::uint64_t t = 0;
  bool stopped = false;
  numeric::StopPoll poll(settings.stop);
  for (; t < settings.horizon; ++t) {
    const std::uint64_t states = band.size() + chain.States();
    if (states == 0) break;
    if (result.work + states > settings.work || states > kMostStates) break;
    result.work += states;
    poll.After(states);
    result.widest = std::max(result.widest, states);
    Extended entering = 0;
    const std::uint64_t bets = t + 1;
    if (!band.empty()) {
      band.Bet(p, q);
      band.TakeLowest([&](std::uint64_t wins) { return walk.ruin.Ruined(wins, bets - wins); }, ruined_first,
                      chain.additions);
      band.TakeHighest([&](std::uint64_t wins) { return shape.Deep(wins, bets - wins); }, entering, chain.additions);
      band.TakeNegligible(kNegligibleMass, chain.dropped, chain.additions);
    }
    if (chain.States() > 0 || entering > 0) chain.Bet(entering);
    if (stop_at && OutwardPercent(chain.hits - RoundingBound(bets, chain.additions), -1) >= *stop_at) {
      stopped = true;
      ++t;
      break;
    }
  }
  const bool decided = band.empty() && chain.States() == 0;
  result.bets = decided && !stopped ? settings.horizon : t;
  Extended alive = 0;
  if (result.bets < settings.horizon) {
    alive = band.Sum() + chain.Sum();
    chain.additions += band.size() + chain.States();
  }
  // Only the bets computed round, however long the horizon they decide.
  result.rounding = RoundingBound(t, chain.additions);
  result.dropped = chain.dropped;
  result.lower = OutwardPercent(std::max<Extended>(0, chain.hits - result.rounding), -1);
  result.upper = OutwardPercent(chain.hits + chain.dropped + alive + result.rounding, +1);
  // Where the work ran out, the bound of a fall may say more than the mass
  // still alive.
  result.upper = std::min(result.upper, FallBound(walk).ChanceWithin(settings.horizon, depth.depth));
  result.ruined_first = OutwardPercent(ruined_first + chain.dropped + alive + result.rounding, +1);
  return result;
}

}  // namespace tovek::planning
