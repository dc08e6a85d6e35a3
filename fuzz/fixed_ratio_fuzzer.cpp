// CalcFixedRatio on any five entry texts, in any caller's mode.
#include "calculation_properties.h"
#include "fixed_ratio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovek;
  fuzz::CheckCalculation(data, size, 5,
                         {kFixedRatioWinRateRefusal, kFixedRatioBetRateRefusal,
                          kFixedRatioCapitalRefusal, kFixedRatioThresholdRefusal},
                         [](const std::vector<std::string>& e) {
                           return CalcFixedRatio(e[0], e[1], e[2], e[3], e[4]);
                         });
  return 0;
}
