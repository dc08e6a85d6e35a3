// SPDX-License-Identifier: MIT
// tovek-calc(1) against the description: the manual page names every form
// with its entries, and every option.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "questions/description.h"

namespace tovek::questions {
namespace {

std::string ManualPage() {
  std::ifstream in(TOVEK_MANUAL_PAGE);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ManualPage, NamesEveryFormWithItsEntries) {
  const std::string page = ManualPage();
  ASSERT_FALSE(page.empty()) << TOVEK_MANUAL_PAGE;
  for (const Form& form : Forms()) {
    std::string entries;
    for (const EntryWords& e : form.entries) entries += (entries.empty() ? "" : " ") + std::string(e.name);
    std::string synopsis = ".B tovek-calc " + std::string(form.command);
    if (form.model_word && form.lead.empty()) synopsis += " " + std::string(ModelName(form.model));
    if (!form.lead.empty()) synopsis = ".B " + std::string(ModelName(form.model));
    EXPECT_NE(page.find(synopsis + "\n.I " + entries + "\n"), std::string::npos) << synopsis << " " << entries;
  }
}

TEST(ManualPage, NamesEveryOption) {
  const std::string page = ManualPage();
  for (const OptionDescription& option : Options()) {
    // roff writes the option's dashes as minus signs, "\-".
    EXPECT_NE(page.find("\\-\\-" + std::string(option.name)), std::string::npos) << option.name;
  }
}

}  // namespace
}  // namespace tovek::questions
