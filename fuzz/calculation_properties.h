// SPDX-License-Identifier: MIT
// The properties both calculation targets check.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "ruin/decimal_separator.h"
#include "ruin/entry_grammar.h"
#include "ruin/errors.h"
#include "ruin/ruin_outcome.h"
#include "ruin/ruin_text.h"

namespace tovek::fuzz {

inline bool ParsesAsNumber(const std::string& text) {
  try {
    ParseEntryNumber(text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

// The message each arithmetic error must carry, or nothing for an error
// that is not one of the three.
inline std::string_view MathErrorMessage(const EMathError& e) {
  if (dynamic_cast<const EInvalidOp*>(&e)) return "Invalid floating point operation";
  if (dynamic_cast<const EZeroDivide*>(&e)) return "Floating point division by zero";
  if (dynamic_cast<const EOverflow*>(&e)) return "Floating point overflow";
  return {};
}

// Whether a page may raise this arithmetic error for these entry texts, all
// of which are numbers.
using MathErrorOracle = std::function<bool(const std::vector<std::string>&, const EMathError&)>;

// Runs one calculation from a fuzz input and checks that its outcome is
// bounds within 0 ≤ Lower ≤ Upper ≤ 100, one of the page's refusals, the
// conversion error naming the right text, or an arithmetic error with its
// exact message that the page's oracle explains, and that the caller's
// floating-point mode survives every way out.
inline void CheckCalculation(const std::uint8_t* data, std::size_t size, std::size_t entries,
                             const std::vector<std::string_view>& refusals,
                             const std::function<RuinOutcome(const std::vector<std::string>&)>& calc,
                             const MathErrorOracle& math_error_allowed) {
  if (size == 0) return;
  const std::vector<std::string> texts =
      EntryTexts(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), entries);
  CallerMode mode(data[0]);
  SetDecimalSeparator(mode.separator);
  try {
    const RuinOutcome outcome = calc(texts);
    mode.ExpectUnchanged();
    if (outcome.IsBounds()) {
      const RuinBounds b = outcome.Bounds();
      FUZZ_CHECK(Harness([b] { return 0 <= b.Lower && b.Lower <= b.Upper && b.Upper <= 100; }));
      const std::string sentence = BuildRuinText(b.Lower, b.Upper);
      FUZZ_CHECK(sentence.find("％＜破産確率≦") != std::string::npos);
    } else {
      FUZZ_CHECK(std::find(refusals.begin(), refusals.end(), outcome.RefusalMessage()) !=
                 refusals.end());
    }
  } catch (const EConvertError& e) {
    mode.ExpectUnchanged();
    // The text named is one that is not a number, and every text converted
    // before it is one.
    bool named = false;
    for (const std::string& text : texts) {
      if (e.Message() == NotANumberMessage(text) && !ParsesAsNumber(text)) {
        named = true;
        break;
      }
      FUZZ_CHECK(ParsesAsNumber(text));
    }
    FUZZ_CHECK(named);
  } catch (const EMathError& e) {
    mode.ExpectUnchanged();
    // A fault of the unit names itself; any other arithmetic error, such as
    // Boost.Math's, carries its reason, and the oracle decides whether it
    // may arise at all.
    if (!MathErrorMessage(e).empty()) {
      FUZZ_CHECK(e.Message() == MathErrorMessage(e));
    } else {
      FUZZ_CHECK(!e.Message().empty());
    }
    for (const std::string& text : texts) FUZZ_CHECK(ParsesAsNumber(text));
    FUZZ_CHECK(Harness([&] { return math_error_allowed(texts, e); }));
  }
  SetDecimalSeparator('.');
}

}  // namespace tovek::fuzz
