// CalcFixedAmount on any four entry texts, in any caller's mode.
#include "calculation_properties.h"
#include "fixed_amount.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovek;
  fuzz::CheckCalculation(
      data, size, 4,
      {kFixedAmountWinRateRefusal, kFixedAmountAmountRefusal, kFixedAmountCapitalRefusal},
      [](const std::vector<std::string>& e) { return CalcFixedAmount(e[0], e[1], e[2], e[3]); });
  return 0;
}
