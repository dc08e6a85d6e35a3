// SPDX-License-Identifier: MIT
#include "history/stake_rate.h"

#include <algorithm>
#include <cmath>

#include <boost/math/tools/toms748_solve.hpp>

#include "history/stake_model.h"
#include "numeric/read_back.h"
#include "planning/boost_error_policy.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"
#include "ruin/x87_arithmetic.h"

namespace tovek::history {
namespace {

// The smallest rate, as a fraction, at which 1 + h·R keeps 32 of its bits
// for every multiple: below it the rounding, not the bet, decides.
Extended SmallestMeaningfulRate(const GroupedResults& r) {
  const Extended widest = std::max(std::fabs(r.values.front()), std::fabs(r.values.back()));
  return widest >= 1 ? 0x1p-32L : 0x1p-32L / widest;
}

// The largest rate below which every multiple keeps 1 + h·R above 0, and
// at most the whole capital.
Extended TopRate(const GroupedResults& r) {
  return r.largest_loss >= 1 ? (1 / r.largest_loss) * (1 - 0x1p-40L) : 1;
}

}  // namespace

StakeRate StakeRateForTarget(const GroupedResults& r, Extended capital, Extended threshold, Extended target) {
  TOVEK_ASSERT_CALCULATION_MODE();
  using namespace x87;
  StakeRate answer{StakeRateKind::Found, 0, {}, {}};
  if (r.trades == 0) return {StakeRateKind::NoEdge, 0, {}, {100, 100}};
  // Gains and zeros alone never fall, whatever the mean.
  if (r.largest_loss == 0) return {StakeRateKind::NoLoss, 0, {}, {0, 0}};
  if (!r.positive_mean) return {StakeRateKind::NoEdge, 0, {}, {100, 100}};
  // A threshold at the capital is ruin from the start, at every rate.
  if (threshold == capital) return {StakeRateKind::NoneIsSmall, 0, {}, {}};
  const auto upper = [&](Extended rate) { return StakeRuinEver(r, rate, capital, threshold).Upper; };
  Extended low = SmallestMeaningfulRate(r), high = TopRate(r);
  if (upper(low) > target) return {StakeRateKind::NoneIsSmall, 0, {}, {}};
  // The upper bound rises with the rate: Boost's TOMS 748 finds where it
  // meets the target, in the logarithm so that the bound's orders of
  // magnitude weigh alike.
  const Extended log_target = std::log(target);
  const auto excess = [&](Extended rate) { return std::log(std::max(upper(rate), Extended{1e-4000L})) - log_target; };
  Extended limit = high;
  if (excess(high) > 0) {
    std::uintmax_t iterations = 200;
    const auto [a, b] = boost::math::tools::toms748_solve(excess, low, high, excess(low), excess(high),
                                                          boost::math::tools::eps_tolerance<Extended>(40),
                                                          iterations, planning::BoostPolicy());
    limit = a;
    (void)b;
  }
  answer.exact = Mul(limit, 100);
  answer.shown = planning::RoundDown(answer.exact);
  // Read back as the user types it for the bet rate in ％.
  answer.shown = numeric::SearchReadBack(answer.shown, numeric::StepAway::Down, "bet rate",
                                         [&](Extended typed, const numeric::ShownDecimal&) {
                                           if (!(typed > 0)) return false;
                                           answer.at_shown = StakeRuinEver(r, Div(typed, 100), capital, threshold);
                                           return answer.at_shown.Upper <= target;
                                         });
  return answer;
}

}  // namespace tovek::history
