// SPDX-License-Identifier: MIT
// The pages themselves, and the sweep of a page's answer over a range.
#include "questions/entries.h"
#include "questions/entry_words.h"
#include "questions/form_families.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"

namespace tovek::questions {
namespace {

using namespace entry_words;

Answer OfOutcome(const RuinOutcome& outcome) {
  if (outcome.IsRefusal()) return RefusalAnswer{std::string(outcome.RefusalMessage())};
  return BracketAnswer{outcome.Bounds()};
}

// The page's texts, converted and tested by the page in its own order.
Answer FixedAmountPage(const Entries& e, const Request&, planning::Executor&) {
  return OfOutcome(CalcFixedAmount(e.Text("WIN_RATE"), e.Text("WIN_AMOUNT"), e.Text("LOSS_AMOUNT"),
                                   e.Text("CAPITAL")));
}

Answer FixedRatioPage(const Entries& e, const Request&, planning::Executor&) {
  return OfOutcome(CalcFixedRatio(e.Text("WIN_RATE"), e.Text("RATIO"), e.Text("BET_RATE"), e.Text("CAPITAL"),
                                  e.Text("THRESHOLD")));
}

// A sweep is planned and streamed by the program, row by row.
Answer SweepAsOne(const Entries&, const Request&, planning::Executor&) {
  return UsageAnswer{"sweep answers with many rows"};
}

constexpr std::array<std::string_view, 4> kSweepOptions{"plot", "target", "floor", "jobs"};

constexpr std::array<Form, 2> kPageForms{{
    {Question::Page, "fixed-amount", Model::FixedAmount, false, kNone, kAmountPage, kNoOptions, FixedAmountPage, true},
    {Question::Page, "fixed-ratio", Model::FixedRatio, false, kNone, kRatioPage, kNoOptions, FixedRatioPage, true},
}};

constexpr std::array<Form, 2> kSweepForms{{
    {Question::Sweep, "sweep", Model::FixedAmount, true, kNone, kAmountPage, kSweepOptions, SweepAsOne, false,
     "answers with many rows", FormOutput::Rows},
    {Question::Sweep, "sweep", Model::FixedRatio, true, kNone, kRatioPage, kSweepOptions, SweepAsOne, false,
     "answers with many rows", FormOutput::Rows},
}};

}  // namespace

std::span<const Form> PageForms() { return kPageForms; }
std::span<const Form> SweepForms() { return kSweepForms; }

}  // namespace tovek::questions
