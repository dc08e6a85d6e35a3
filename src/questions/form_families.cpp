// SPDX-License-Identifier: MIT
// Every form gathered from its family's file, in the order of the usage
// text: the description's own types stay below the families that use them.
#include "questions/form_families.h"

#include <vector>

namespace tovek::questions {

std::span<const Form> Forms() {
  static const std::vector<Form> forms = [] {
    std::vector<Form> all;
    for (const std::span<const Form> family : {PageForms(), PlanningForms(), TimeForms(), HistoryForms(), SweepForms()}) {
      all.insert(all.end(), family.begin(), family.end());
    }
    return all;
  }();
  return forms;
}

}  // namespace tovek::questions
