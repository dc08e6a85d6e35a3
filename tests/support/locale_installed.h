// SPDX-License-Identifier: MIT
// Whether a locale can be used here, so that a test of the user's decimal
// separator skips only when the machine lacks the locale, never because the
// code under test ignored it.
#pragma once

#include <clocale>
#include <locale.h>

namespace tovek::test_support {

inline bool LocaleInstalled(const char* name) {
  locale_t l = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
  if (l == static_cast<locale_t>(nullptr)) return false;
  freelocale(l);
  return true;
}

}  // namespace tovek::test_support
