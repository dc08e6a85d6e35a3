// SPDX-License-Identifier: MIT
#include "ruin/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>

namespace tovek {
namespace {

// The one piece of state of the calculation: a single ASCII byte, read from
// the user's regional settings at start-up and again whenever they change.
// Atomic because the answers of a batch or a sweep read it on every thread
// of the program's pool; only a front's main thread renews it, between
// calculations.
std::atomic<char> g_decimal_separator{'.'};

}  // namespace

char DecimalSeparator() noexcept { return g_decimal_separator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(char separator) noexcept {
  g_decimal_separator.store(separator, std::memory_order_relaxed);
}

char DecimalSeparatorFromSymbol(std::string_view symbol) noexcept {
  if (symbol.size() == 1 && static_cast<unsigned char>(symbol[0]) < 0x80) return symbol[0];
  return '.';
}

void ReadDecimalSeparator() noexcept {
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) {
    SetDecimalSeparator('.');
    return;
  }
  const char* symbol = nl_langinfo_l(RADIXCHAR, user);
  SetDecimalSeparator(DecimalSeparatorFromSymbol(symbol != nullptr ? symbol : ""));
  freelocale(user);
}

}  // namespace tovek
