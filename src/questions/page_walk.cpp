// SPDX-License-Identifier: MIT
#include "questions/page_walk.h"

namespace tovek::questions {

// Only the fields of the chosen model are filled; the other model's entries and terms keep their
// zero values.
PageWalk PageWalkOf(Model model, const Entries& e) {
  // The refusal here only gives the variant a value to start with, since both branches assign the
  // walk.
  PageWalk page{{}, {}, RuinRefusal{}};
  using planning::LineTerm;
  if (model == Model::FixedAmount) {
    page.amount = {e.Percent("WIN_RATE"), e.Amount("WIN_AMOUNT"), e.Amount("LOSS_AMOUNT"), e.Capital("CAPITAL")};
    page.walk = FixedAmountWalk(page.amount);
    // On a refusal the terms stay at their defaults, so check that the walk holds a RuinWalk
    // before passing the page to LineOf.
    if (std::holds_alternative<RuinWalk>(page.walk)) {
      page.amount_terms = {LineTerm::OfEntry(e.Text("WIN_AMOUNT")), LineTerm::OfEntry(e.Text("LOSS_AMOUNT")),
                           LineTerm::OfEntry(e.Text("CAPITAL"))};
    }
  } else {
    // A braced list is evaluated left to right, which fixes the reading order.
    page.ratio = {e.Percent("WIN_RATE"), e.Amount("RATIO"), e.Percent("BET_RATE"), e.Capital("CAPITAL"),
                  e.Threshold("THRESHOLD")};
    page.walk = FixedRatioWalk(page.ratio);
    if (std::holds_alternative<RuinWalk>(page.walk)) {
      page.ratio_terms = {LineTerm::OfEntry(e.Text("RATIO")), LineTerm::OfEntry(e.Text("BET_RATE")),
                          LineTerm::OfEntry(e.Text("CAPITAL")), LineTerm::OfEntry(e.Text("THRESHOLD"))};
    }
  }
  return page;
}

planning::RuinLine LineOf(Model model, const PageWalk& page) {
  if (model == Model::FixedAmount) return planning::RuinLineOf(page.amount_terms);
  return planning::RuinLineOf(page.ratio_terms);
}

}  // namespace tovek::questions
