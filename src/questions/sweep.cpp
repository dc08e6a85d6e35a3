// SPDX-License-Identifier: MIT
#include "questions/sweep.h"

#include <charconv>
#include <cmath>
#include <iterator>


#include "numeric/decimal_digits.h"
#include "planning/exact_integer.h"
#include "planning/fine_float.h"
#include "questions/answer_request.h"
#include "ruin/decimal_separator.h"
#include "ruin/entry_grammar.h"
#include "ruin/error_text.h"
#include "ruin/errors.h"
#include "ruin/floating_point_mode.h"

namespace tovek::questions {
namespace {

using cpp_int = planning::ExactInteger;

// The widest span of decimal places a linear range may cover: from the
// highest digit of FROM, TO or STEP to the lowest.
constexpr long long kMostRangeDigits = 5000;

// Empty parts are kept, so "1::2" gives three parts with an empty middle one, and the caller can
// rely on the count. The parts are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Drops leading zeros, which Boost would otherwise read as the mark of an octal number. Empty or
// all-zero digits become "0".
std::string Strip(std::string digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// The number as a whole count of 10^scale: 0.25 at scale -3 is 25 × 10, or 250. The scale must not
// exceed the number's own exponent, as the difference is cast to unsigned.
cpp_int Scaled(const EntryDecimal& d, long long scale) {
  cpp_int value(Strip(d.digits));
  value *= boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(d.exponent - scale));
  return d.negative ? cpp_int(-value) : value;
}

// The number of places before the point: 12.5 has digits 125 and exponent -1, which gives 2. It
// turns negative for small fractions.
long long TopPlace(const EntryDecimal& d) {
  return d.exponent + static_cast<long long>(Strip(d.digits).size());
}

UsageAnswer Wrong(std::string reason) { return UsageAnswer{std::move(reason)}; }

std::string TooMany() { return "a sweep gives at most " + std::to_string(kMostSweepRows) + " rows"; }

// FROM:TO:STEP, exact in decimal.
std::variant<SweepPlan, Answer> PlanLinear(SweepPlan plan, const EntryDecimal& from, const EntryDecimal& to,
                                           std::string_view step_text) {
  const EntryDecimal step = ScanEntryDecimal(step_text);
  const cpp_int step_sign(Strip(step.digits));
  if (step.negative || step_sign == 0) return Wrong("the step of a range must be above 0");
  // The smallest exponent is a unit in which all three numbers are whole. For 0:1:0.25 the scale
  // is -2 and the numbers are 0, 100 and 25, which gives 4 steps and 5 points.
  const long long scale = std::min({from.exponent, to.exponent, step.exponent});
  const long long top = std::max({TopPlace(from), TopPlace(to), TopPlace(step)});
  // Checked before Scaled runs, so a short text with a huge exponent cannot ask for a power of ten
  // of that size.
  if (top - scale > kMostRangeDigits) {
    return Wrong("a range's numbers may span at most " + std::to_string(kMostRangeDigits) + " decimal places");
  }
  const cpp_int f = Scaled(from, scale), t = Scaled(to, scale), s = Scaled(step, scale);
  const cpp_int span = t >= f ? cpp_int(t - f) : cpp_int(f - t);
  // The division drops its remainder, so a TO that no step lands on is left out: 0:1:0.3 gives 10
  // / 3 = 3 steps and ends at 0.9.
  const cpp_int steps = span / s;
  // The points are one more than the steps, hence >= here. The test is made on the exact integer,
  // before the cast to size_t could cut it.
  if (steps >= kMostSweepRows) return Wrong(TooMany());
  plan.points = static_cast<std::size_t>(steps) + 1;
  plan.down = t < f;
  plan.from_negative = f < 0;
  plan.from_digits = (f < 0 ? cpp_int(-f) : f).str();
  plan.step_digits = s.str();
  plan.scale = scale;
  return plan;
}

std::variant<SweepPlan, Answer> PlanLogarithmic(SweepPlan plan, std::string_view from_text,
                                                std::string_view to_text, std::string_view count) {
  std::size_t points = 0;
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), points);
  if (count.empty() || error != std::errc() || end != count.data() + count.size() || points < 1) {
    return Wrong("a logarithmic range takes a whole number of points, such as log20");
  }
  if (points > kMostSweepRows) return Wrong(TooMany());
  plan.log_from = ParseEntryNumber(from_text);
  plan.log_to = ParseEntryNumber(to_text);
  // Written as a negation so that a NaN would be refused as well.
  if (!(plan.log_from > 0 && plan.log_to > 0)) return Wrong("a logarithmic range needs ends above 0");
  plan.logarithmic = true;
  // Equal ends would repeat one value, so they count as a single point whatever N is.
  plan.points = plan.log_from == plan.log_to ? 1 : points;
  return plan;
}

// A logarithmic range's interior in 50 digits, from the ends as typed:
// FROM·(TO/FROM)^share, whose ratio may pass the extended real's range
// (1e-4931 to 100), and whose 15 digits must not carry exp's rounding of a
// logarithm of thousands.
using planning::Fine;

Fine FineOf(const EntryDecimal& d) {
  // digits·10^exponent, read by Boost from the plain form "digitsEexponent".
  return Fine(Strip(d.digits) + "e" + std::to_string(d.exponent));
}

// The value to 15 significant digits, rounded to nearest: digits × 10^exponent.
std::string RoundedText(const Fine& value, char separator) {
  // 14 digits after the point and one before it make 15.
  const numeric::SignificantDigits d = numeric::ScientificDigits(value.str(14, std::ios_base::scientific));
  // The exponent belongs to the first digit and DecimalText wants the last one's: 1.25e3 has
  // digits 125 and exponent 3, so 3 - 3 + 1 = 1, and 125 × 10^1 is 1250.
  return DecimalText(false, d.digits, d.exponent - static_cast<long long>(d.digits.size()) + 1, separator);
}

}  // namespace

std::string DecimalText(bool negative, std::string digits, long long exponent, char separator) {
  digits = Strip(std::move(digits));
  // Trailing zeros move into the exponent.
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  // Zero is written without sign or exponent, whatever was passed.
  if (digits == "0") return "0";
  const auto length = static_cast<long long>(digits.size());
  const long long top = exponent + length;  // places before the point
  std::string text = negative ? "-" : "";
  // 10^20 has top 21 and stays plain, while 10^21 has 22 and becomes "1e21". At the low end 10^-6
  // has top -5 and is plain, and 10^-7 becomes "1e-7".
  if (top > 21 || top < -5) {
    text += digits[0];
    if (length > 1) text += separator + digits.substr(1);
    return text + "e" + std::to_string(top - 1);
  }
  if (exponent >= 0) return text + digits + std::string(static_cast<std::size_t>(exponent), '0');
  // Digits 25 with exponent -3 have top -1, so one zero follows the point: 0.025.
  if (top <= 0) return text + "0" + separator + std::string(static_cast<std::size_t>(-top), '0') + digits;
  return text + digits.substr(0, static_cast<std::size_t>(top)) + separator +
         digits.substr(static_cast<std::size_t>(top));
}

std::variant<SweepPlan, Answer> PlanSweep(const Request& request) {
  const Form& form = *request.form;
  SweepPlan plan{};
  plan.model = form.model;
  plan.entries = request.entries;
  int ranges = 0;
  for (std::size_t i = 0; i < plan.entries.size(); ++i) {
    // A colon anywhere marks an entry as a range. varied holds the last one found, which is
    // meaningful just when the count below is 1.
    if (plan.entries[i].find(':') == std::string::npos) continue;
    plan.varied = i;
    plan.varied_words = &form.entries[i];
    ++ranges;
  }
  if (ranges != 1) return Wrong("a sweep varies exactly one entry, written FROM:TO:STEP or FROM:TO:logN");
  const std::vector<std::string_view> parts = Split(plan.entries[plan.varied], ':');
  if (parts.size() != 3) return Wrong("a range is FROM:TO:STEP or FROM:TO:logN");
  // FROM, TO and STEP are entries: one that is not a number is the
  // page's conversion error.
  try {
    const EntryDecimal from = ScanEntryDecimal(parts[0]);
    const EntryDecimal to = ScanEntryDecimal(parts[1]);
    // The plan is copied, not moved, into the planners, because parts still views the text of its
    // varied entry. Both ends are scanned first, so a bad FROM or TO is reported before a bad step
    // or count.
    if (parts[2].starts_with("log")) return PlanLogarithmic(plan, parts[0], parts[1], parts[2].substr(3));
    return PlanLinear(plan, from, to, parts[2]);
  } catch (const EConvertError& e) {
    return Answer{ErrorAnswer{ErrorBoxText(e.Message()), {}}};
  }
}

// Each value is computed from i alone, not from the one before, so no rounding builds up and the
// rows can be computed in any order.
std::string SweepValue(const SweepPlan& plan, std::size_t i, char separator) {
  if (plan.logarithmic) {
    const std::vector<std::string_view> parts = Split(plan.entries[plan.varied], ':');
    // The ends come from the typed digits, without a trip through logarithm and exponential that
    // could alter them. This also covers a single point, so points - 1 below is not zero.
    if (i == 0 || i + 1 == plan.points) {
      const EntryDecimal end = ScanEntryDecimal(parts[i == 0 ? 0 : 1]);
      return DecimalText(end.negative, end.digits, end.exponent, separator);
    }
    const Fine from = FineOf(ScanEntryDecimal(parts[0])), to = FineOf(ScanEntryDecimal(parts[1]));
    const Fine share = Fine(i) / Fine(plan.points - 1);
    // For 1:100:log3 and i = 1 the share is 1/2, and half of log 100 gives 10.
    return RoundedText(planning::FineExp(planning::FineLog(from) + share * (planning::FineLog(to) - planning::FineLog(from))), separator);
  }
  cpp_int value(plan.from_digits);
  if (plan.from_negative) value = -value;
  const cpp_int offset = cpp_int(plan.step_digits) * i;
  // For 1:0:0.25 and i = 3 this is 100 - 75 = 25, which at scale -2 is written 0.25.
  value = plan.down ? cpp_int(value - offset) : cpp_int(value + offset);
  const bool negative = value < 0;
  return DecimalText(negative, (negative ? cpp_int(-value) : value).str(), plan.scale, separator);
}

SweepRow SweepRowAt(const SweepPlan& plan, std::size_t i) {
  SweepRow row;
  std::vector<std::string> texts = plan.entries;
  // The page reads its entries with the region's separator, while row.value uses a point whatever
  // the region. The texts are a copy, so the plan shared by all rows stays unchanged.
  texts[plan.varied] = SweepValue(plan, i, DecimalSeparator());
  row.value = SweepValue(plan, i, '.');
  row.answer = AnswerPage(plan.model, texts);
  try {
    FloatingPointModeGuard mode;
    const Extended value = ParseEntryNumber(texts[plan.varied]);
    row.chart_value = static_cast<double>(value);
    // The logarithm is taken before narrowing to double, so 1e400 still gives 400. A 0 here can
    // also mean a value that is not positive, so it must be read together with the value.
    row.chart_log10 = value > 0 ? static_cast<double>(std::log10(value)) : 0;
  } catch (const EConvertError&) {
    row.chart_value = row.chart_log10 = 0;  // never: the text is the grammar's own
  }
  return row;
}

std::vector<SweepRow> RunSweep(const SweepPlan& plan, planning::Executor& executor) {
  std::vector<SweepRow> rows(plan.points);
  // The rows exist before the work starts and each call writes its own slot, so the order holds
  // without a lock. ForEach must not return before its calls are done, as they refer to locals
  // here.
  executor.ForEach(rows.size(), [&](std::size_t i) { rows[i] = SweepRowAt(plan, i); });
  return rows;
}

}  // namespace tovek::questions
