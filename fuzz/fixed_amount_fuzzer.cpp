// SPDX-License-Identifier: MIT
// CalcFixedAmount on any four entry texts, in any caller's mode.
#include "calculation_properties.h"
#include "ruin/fixed_amount.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovek;
  fuzz::CheckCalculation(
      data, size, 4,
      {kFixedAmountWinRateRefusal, kFixedAmountAmountRefusal, kFixedAmountCapitalRefusal},
      [](const std::vector<std::string>& e) { return CalcFixedAmount(e[0], e[1], e[2], e[3]); },
      // Every step divides by a positive loss or takes the logarithm of a
      // ruin base in (0, 1], so only a result beyond the range can fail:
      // W/L, C/L, or the exponent of the bracket.
      [](const std::vector<std::string>&, const EMathError& e) {
        return dynamic_cast<const EOverflow*>(&e) != nullptr;
      });
  return 0;
}
