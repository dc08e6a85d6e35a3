// SPDX-License-Identifier: MIT
#include "history/stake_model.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <boost/math/tools/toms748_solve.hpp>

#include "planning/boost_error_policy.h"
#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::history {

GroupedResults StakeSteps(const GroupedResults& multiples, Extended rate) {
  using namespace x87;
  std::vector<Extended> steps;
  steps.reserve(multiples.values.size());
  // ln is increasing: the steps stay ascending; two multiples whose steps
  // round alike are kept apart, which the equation does not mind.
  for (const Extended multiple : multiples.values) steps.push_back(Ln(Add(1, Mul(rate, multiple))));
  return FromGroups(std::move(steps), multiples.counts);
}

StakeRuin StakeRuinAt(const GroupedResults& multiples, Extended rate, Extended capital, Extended threshold) {
  TOVEK_ASSERT_CALCULATION_MODE();
  using namespace x87;
  const GroupedResults steps = StakeSteps(multiples, rate);
  const RuinExponent exponent = SolveRuinExponent(steps);
  return {exponent, HistoryRuinEver(steps, exponent, Ln(Div(capital, threshold)))};
}

RuinBounds StakeRuinEver(const GroupedResults& multiples, Extended rate, Extended capital, Extended threshold) {
  return StakeRuinAt(multiples, rate, capital, threshold).bounds;
}

Extended GrowthSlope(const GroupedResults& r, Extended rate) {
  using namespace x87;
  Extended sum = 0;
  for (std::size_t k = 0; k < r.values.size(); ++k) {
    sum = Add(sum, Div(Mul(static_cast<Extended>(r.counts[k]), r.values[k]), Add(1, Mul(rate, r.values[k]))));
  }
  return sum / static_cast<Extended>(r.trades);
}

GrowthOptimalStake GrowthOptimalRate(const GroupedResults& r) {
  TOVEK_ASSERT_CALCULATION_MODE();
  if (r.trades == 0 || !r.positive_mean) return {GrowthKind::NoEdge, 0};
  if (r.largest_loss == 0) return {GrowthKind::NoLoss, 0};
  // With a loss of the whole stake or more, the slope falls to −∞ where
  // 1 + h·Rmin reaches 0, at h = 1/|Rmin| ≤ 1: approach it from below until
  // the slope turns negative. Otherwise the rate stakes at most the whole
  // capital, h = 1.
  const bool pole = r.largest_loss >= 1;
  const Extended top = pole ? 1 / r.largest_loss : 1;
  Extended high = pole ? top / 2 : top;
  for (int k = 2; k <= 64 && !(GrowthSlope(r, high) < 0); ++k) {
    if (!pole) return {GrowthKind::AtLeastAll, 1};
    high = top * (1 - std::ldexp(1.0L, -k));
  }
  if (!(GrowthSlope(r, high) < 0)) return {GrowthKind::AtLeastAll, top};
  const auto slope = [&](Extended rate) { return GrowthSlope(r, rate); };
  std::uintmax_t iterations = 200;
  const auto [a, b] = boost::math::tools::toms748_solve(slope, Extended{0}, high, slope(0), slope(high),
                                                        boost::math::tools::eps_tolerance<Extended>(62), iterations,
                                                        planning::BoostPolicy());
  return {GrowthKind::Found, (a + b) / 2};
}

}  // namespace tovek::history
