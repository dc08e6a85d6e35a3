// SPDX-License-Identifier: MIT
#include "questions/answer_request.h"

#include <new>

#include "questions/entries.h"
#include "ruin/decimal_separator.h"
#include "ruin/error_text.h"
#include "ruin/errors.h"

namespace tovek::questions {
namespace {

// What a person needs to know when an entry is not a number: the entries
// take the region's decimal separator, and one of them holds the other.
std::string SeparatorHint(std::span<const std::string> entries) {
  const char separator = DecimalSeparator();
  const char other = separator == '.' ? ',' : '.';
  for (const std::string& entry : entries) {
    if (entry.find(other) != std::string::npos) {
      return std::string("entries take the decimal separator '") + separator +
             "' of the region's settings (LC_NUMERIC)";
    }
  }
  return {};
}

}  // namespace

Answer Catching(const std::function<Answer()>& answer, std::span<const std::string> entries) {
  try {
    return answer();
  } catch (const planning::Stopped&) {  // no answer: the program that stopped it shows none
    throw;
  } catch (const EConvertError& e) {
    return ErrorAnswer{ErrorBoxText(e.Message()), SeparatorHint(entries)};
  } catch (const Exception& e) {  // an arithmetic error, ours or Boost's
    return ErrorAnswer{ErrorBoxText(e.Message()), {}};
  } catch (const std::bad_alloc&) {
    return ErrorAnswer{"Out of memory.", {}};
  } catch (const std::exception& e) {
    return ErrorAnswer{ErrorBoxText(e.what()), {}};
  } catch (...) {
    return ErrorAnswer{"Unknown error.", {}};
  }
}

Answer AnswerPage(Model model, std::span<const std::string> entries) {
  const Form& form = PageForm(model);
  return Catching([&]() -> Answer {
    const Request request{&form, {}, {}};
    planning::SerialExecutor serial;
    return form.answer(Entries(form, entries), request, serial);
  }, entries);
}

Answer AnswerRequest(const Request& request, planning::Executor& executor) {
  const Form& form = *request.form;
  return Catching([&]() -> Answer { return form.answer(Entries(form, request.entries), request, executor); },
                  request.entries);
}

}  // namespace tovek::questions
