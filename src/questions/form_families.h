// SPDX-License-Identifier: MIT
// The forms of each family of questions, each family in a file of its own
// with its answer functions; the description puts them in the order of
// the usage text.
#pragma once

#include <span>

#include "questions/description.h"

namespace tovek::questions {

std::span<const Form> PageForms();      // fixed-amount, fixed-ratio
std::span<const Form> PlanningForms();  // capital, bet-rate, kelly, doubt of a page
std::span<const Form> TimeForms();      // within, curve, goal, drawdown of a page
std::span<const Form> HistoryForms();   // every question of a trade history
std::span<const Form> SweepForms();     // a page's answer over a range

}  // namespace tovek::questions
