// SPDX-License-Identifier: MIT
#include "numeric/normal_z.h"

#include <boost/math/distributions/normal.hpp>

namespace tovek::numeric {

double TwoSidedZ(double confidence) {
  return boost::math::quantile(boost::math::normal_distribution<double>(), (1 + confidence) / 2);
}

double Z95() {
  // Boost's quantile costs microseconds, and every estimate asks for it.
  static const double z = TwoSidedZ(0.95);
  return z;
}

}  // namespace tovek::numeric
