// SPDX-License-Identifier: MIT
// Boost.Math's errors as the calculation's own: an error that Boost raises
// becomes an EMathError whose message is Boost's reason, word for word.
#pragma once

#include <boost/math/policies/policy.hpp>
#include <boost/version.hpp>
#include <charconv>
#include <iterator>
#include <string>

#include "ruin/errors.h"

namespace tovek::planning {

// Domain, pole, overflow, evaluation and rounding errors go to the handlers
// below; underflow and denormals are results, as in the rest of the
// calculation. No promotion: the calculation is in extended precision.
using BoostPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::user_error>,
    boost::math::policies::pole_error<boost::math::policies::user_error>,
    boost::math::policies::overflow_error<boost::math::policies::user_error>,
    boost::math::policies::evaluation_error<boost::math::policies::user_error>,
    boost::math::policies::rounding_error<boost::math::policies::user_error>,
    boost::math::policies::indeterminate_result_error<boost::math::policies::user_error>,
    boost::math::policies::underflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::denorm_error<boost::math::policies::ignore_error>,
    boost::math::policies::promote_double<false>,
    boost::math::policies::promote_float<false>>;

namespace detail {

// Boost's function and message name the type and the value as "%1%".
inline std::string FillIn(std::string text, const std::string& with) {
  for (std::size_t at = text.find("%1%"); at != std::string::npos; at = text.find("%1%", at + with.size())) {
    text.replace(at, 3, with);
  }
  return text;
}

template <typename T>
[[noreturn]] void RaiseBoostError(const char* function, const char* message, const T& value) {
  char digits[64];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
  std::string reason = "Boost.Math: ";
  if (function != nullptr) reason += FillIn(function, "long double") + ": ";
  reason += FillIn(message != nullptr ? message : "error", std::string(digits, written.ptr));
  throw EMathError(reason);
}

}  // namespace detail
}  // namespace tovek::planning

namespace boost::math::policies {

template <class T>
T user_domain_error(const char* function, const char* message, const T& value) {
  tovek::planning::detail::RaiseBoostError(function, message, value);
}
template <class T>
T user_pole_error(const char* function, const char* message, const T& value) {
  tovek::planning::detail::RaiseBoostError(function, message, value);
}
template <class T>
T user_overflow_error(const char* function, const char* message, const T& value) {
  tovek::planning::detail::RaiseBoostError(function, message != nullptr ? message : "overflow", value);
}
template <class T>
T user_evaluation_error(const char* function, const char* message, const T& value) {
  tovek::planning::detail::RaiseBoostError(function, message, value);
}
// Boost 1.81 corrected this handler's declared result from T to TargetType
// (boostorg/math#836): the definition must match the headers at hand.
#if BOOST_VERSION >= 108100
template <class T, class TargetType>
TargetType user_rounding_error(const char* function, const char* message, const T& value, const TargetType&) {
  tovek::planning::detail::RaiseBoostError(function, message, value);
}
#else
template <class T, class TargetType>
T user_rounding_error(const char* function, const char* message, const T& value, const TargetType&) {
  tovek::planning::detail::RaiseBoostError(function, message, value);
}
#endif
template <class T>
T user_indeterminate_result_error(const char* function, const char* message, const T& value) {
  tovek::planning::detail::RaiseBoostError(function, message, value);
}

}  // namespace boost::math::policies
