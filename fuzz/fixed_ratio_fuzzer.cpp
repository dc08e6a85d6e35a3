// SPDX-License-Identifier: MIT
// CalcFixedRatio on any five entry texts, in any caller's mode.
#include "calculation_properties.h"
#include "ruin/fixed_ratio.h"

namespace {

// The bet rate and the ratio stay below 100 and a finite number, so no step
// overflows. A bet rate so small that 1 − h rounds to 1 makes the loss step
// ln(1 − h) zero: dividing the win step by it is 0/0 when 1 + R·h rounds to
// 1 as well, else a division by zero. A threshold so far below the capital
// that T/A underflows to 0 gives the logarithm of 0.
bool FixedRatioMayRaise(const std::vector<std::string>& texts, const tovek::EMathError& e) {
  using tovek::ParseEntryNumber;
  const long double R = ParseEntryNumber(texts[1]);
  const long double h = ParseEntryNumber(texts[2]) / 100;
  const long double q = ParseEntryNumber(texts[4]) / ParseEntryNumber(texts[3]);
  const bool no_loss_step = 1 - h == 1;
  const bool no_win_step = 1 + R * h == 1;
  if (dynamic_cast<const tovek::EInvalidOp*>(&e)) return no_loss_step && no_win_step;
  // The step sizes come before ln q, so their fault is the one reported.
  if (dynamic_cast<const tovek::EZeroDivide*>(&e)) return no_loss_step ? !no_win_step : q == 0;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovek;
  fuzz::CheckCalculation(data, size, 5,
                         {kFixedRatioWinRateRefusal, kFixedRatioBetRateRefusal,
                          kFixedRatioCapitalRefusal, kFixedRatioThresholdRefusal},
                         [](const std::vector<std::string>& e) {
                           return CalcFixedRatio(e[0], e[1], e[2], e[3], e[4]);
                         },
                         FixedRatioMayRaise);
  return 0;
}
