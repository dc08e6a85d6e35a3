// SPDX-License-Identifier: MIT
#include "ruin/decimal_separator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/locale_installed.h"

namespace tovek {
namespace {

TEST(DecimalSeparator, OnlyASingleByteSymbolIsTaken) {
  EXPECT_EQ(DecimalSeparatorFromSymbol("."), '.');
  EXPECT_EQ(DecimalSeparatorFromSymbol(","), ',');
  EXPECT_EQ(DecimalSeparatorFromSymbol(""), '.');
  EXPECT_EQ(DecimalSeparatorFromSymbol(",,"), '.');
  EXPECT_EQ(DecimalSeparatorFromSymbol("\xD9\xAB"), '.');  // U+066B, two bytes in UTF-8
  EXPECT_EQ(DecimalSeparatorFromSymbol("\xAB"), '.');      // a lone byte that is not ASCII
}

// Sets LC_ALL for one test, puts the environment and "." back afterwards.
class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* all = std::getenv("LC_ALL")) saved_ = all;
  }
  void TearDown() override {
    if (saved_) {
      setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    SetDecimalSeparator('.');
  }
  std::optional<std::string> saved_;
};

TEST_F(LocaleEnvironment, ReadsTheUsersSymbol) {
  if (!test_support::LocaleInstalled("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed (locale-gen it)";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  ReadDecimalSeparator();
  EXPECT_EQ(DecimalSeparator(), ',');
  setenv("LC_ALL", "C", 1);
  ReadDecimalSeparator();  // read again on request, as on a change of settings
  EXPECT_EQ(DecimalSeparator(), '.');
}

TEST_F(LocaleEnvironment, MissingLocaleMeansThePoint) {
  SetDecimalSeparator(',');
  setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
  ReadDecimalSeparator();
  EXPECT_EQ(DecimalSeparator(), '.');
}

}  // namespace
}  // namespace tovek
