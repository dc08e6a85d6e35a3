// SPDX-License-Identifier: MIT
#include "history/trade_history.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

namespace tovek::history {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Signs as exports write them: ▲ and △ are the accountant's minus.
constexpr std::array<std::string_view, 3> kMinusSigns{"-", "▲", "△"};
constexpr std::string_view kYen = "円";

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// "1,234,567.5" without its separators, or nothing when they do not group
// three digits each.
std::optional<std::string> WithoutThousands(std::string_view number) {
  if (number.find(',') == std::string_view::npos) return std::string(number);
  const std::size_t point = std::min(number.find_first_of(".eE"), number.size());
  const std::string_view whole = number.substr(0, point);
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = whole.find(',', start);
    const std::string_view group = whole.substr(start, comma == std::string_view::npos ? comma : comma - start);
    const bool digits = std::ranges::all_of(group, [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || group.empty() || group.size() > 3 || (start > 0 && group.size() != 3)) return std::nullopt;
    out += group;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  const std::string_view rest = number.substr(point);
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  out += rest;
  return out;
}

// Reads a line of at most kMostHistoryLineBytes, without its end of line;
// false at the end of the input.
bool ReadLine(std::streambuf& in, std::string& line) {
  line.clear();
  int c = in.sbumpc();
  if (c == std::char_traits<char>::eof()) return false;
  while (c != std::char_traits<char>::eof() && c != '\n') {
    if (line.size() == kMostHistoryLineBytes) throw HistoryError("a line is longer than 1 MiB");
    line += static_cast<char>(c);
    c = in.sbumpc();
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// One line of a table split into its fields by libcsv, quotes removed.
class FieldSplitter {
 public:
  explicit FieldSplitter(char delimiter) {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) throw HistoryError("out of memory");
    csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
  }
  ~FieldSplitter() { csv_free(&parser_); }
  FieldSplitter(const FieldSplitter&) = delete;
  FieldSplitter& operator=(const FieldSplitter&) = delete;

  // The fields, or the parser's reason why the line is no CSV.
  std::optional<std::string> Split(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    const std::size_t read = csv_parse(&parser_, line.data(), line.size(), OnField, nullptr, &fields);
    const bool parsed = read == line.size();
    // csv_fini ends the record and makes the parser ready for the next one.
    if (csv_fini(&parser_, OnField, nullptr, &fields) != 0 || !parsed) {
      return std::string(csv_strerror(csv_error(&parser_)));
    }
    return std::nullopt;
  }

 private:
  static void OnField(void* text, std::size_t size, void* data) {
    static_cast<std::vector<std::string>*>(data)->emplace_back(static_cast<const char*>(text), size);
  }

  csv_parser parser_{};
};

// Appended piece by piece: GCC 12 at -O3 warns falsely of "lit" + string.
std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

// The column of the header that `format` names.
std::size_t ChooseColumn(const std::vector<std::string>& header, const HistoryFormat& format) {
  if (!format.column) {
    if (header.size() == 1) return 0;
    std::string names;
    for (const std::string& name : header) names += (names.empty() ? "" : ", ") + std::string(Trimmed(name));
    throw HistoryError("the table has " + std::to_string(header.size()) + " columns (" + names +
                       "): choose one with --column");
  }
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (Trimmed(header[i]) == *format.column) return i;
  }
  std::size_t number = 0;
  const std::string& text = *format.column;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc() && end == text.data() + text.size() && number >= 1 && number <= header.size()) {
    return number - 1;
  }
  throw HistoryError("the table has no column " + Quoted(text));
}

}  // namespace

bool SetHistoryUnit(std::string_view name, HistoryFormat& format) {
  struct Unit {
    std::string_view name;
    Extended multiplier, divisor;
  };
  constexpr std::array<Unit, 5> kUnits{{
      {"円", 1, 10000}, {"千円", 1, 10}, {"万円", 1, 1}, {"百万円", 100, 1}, {"億円", 10000, 1}}};
  for (const Unit& unit : kUnits) {
    if (unit.name == name) {
      format.multiplier = unit.multiplier;
      format.divisor = unit.divisor;
      return true;
    }
  }
  return false;
}

namespace {

// A figure's digits without its sign, separators and unit.
struct FigureText {
  bool negative = false;
  std::string digits;
};

std::optional<FigureText> FigureTextOf(std::string_view text) {
  text = Trimmed(text);
  if (text.ends_with(kYen)) text = Trimmed(text.substr(0, text.size() - kYen.size()));
  bool negative = false;
  for (const std::string_view minus : kMinusSigns) {
    if (text.starts_with(minus)) {
      negative = true;
      text.remove_prefix(minus.size());
      break;
    }
  }
  if (!negative && text.starts_with('+')) text.remove_prefix(1);
  // Digits first: no second sign, no "inf" or "nan".
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
    return std::nullopt;
  }
  std::optional<std::string> digits = WithoutThousands(text);
  if (!digits) return std::nullopt;
  return FigureText{negative, std::move(*digits)};
}

std::optional<Extended> ValueOf(const FigureText& figure) {
  Extended value = 0;
  const char* const end = figure.digits.data() + figure.digits.size();
  const auto [stop, error] = std::from_chars(figure.digits.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return figure.negative ? -value : value;
}

}  // namespace

std::optional<Extended> ParseTradeFigure(std::string_view text) {
  const std::optional<FigureText> figure = FigureTextOf(text);
  return figure ? ValueOf(*figure) : std::nullopt;
}

TradeHistory ReadTradeHistory(std::istream& in, const HistoryFormat& format) {
  TradeHistory history;
  std::streambuf& buffer = *in.rdbuf();
  std::string line;
  std::uint64_t number = 0;
  std::unique_ptr<FieldSplitter> splitter;  // a table's; none for a list of numbers
  std::size_t column = 0;
  std::string column_name;
  std::vector<std::string> fields;
  bool first = true;
  const auto refuse = [&](const std::string& why) {
    if (!format.skip_bad) throw HistoryError("line " + std::to_string(number) + ", " + why);
    ++history.skipped;
  };
  while (ReadLine(buffer, line)) {
    ++number;
    std::string_view text = line;
    if (number == 1 && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (Trimmed(text).empty()) continue;
    if (first) {
      first = false;
      if (!ParseTradeFigure(text)) {  // a header
        splitter = std::make_unique<FieldSplitter>(text.find('\t') != std::string_view::npos ? '\t' : ',');
        if (const std::optional<std::string> wrong = splitter->Split(text, fields)) {
          throw HistoryError("line " + std::to_string(number) + ": " + *wrong);
        }
        column = ChooseColumn(fields, format);
        column_name = std::string(Trimmed(fields[column]));
        continue;
      }
      if (format.column && *format.column != "1") {
        throw HistoryError("a list of one number a line has no column " + Quoted(*format.column));
      }
    }
    std::string_view field = text;
    std::string where = "the figure";
    if (splitter) {
      where = "column " + column_name;
      if (const std::optional<std::string> wrong = splitter->Split(text, fields)) {
        refuse(*wrong);
        continue;
      }
      if (column >= fields.size()) {
        refuse("there is no " + where + ": the line has " + std::to_string(fields.size()) + " fields");
        continue;
      }
      field = fields[column];
    }
    const std::optional<FigureText> written = FigureTextOf(field);
    const std::optional<Extended> figure = written ? ValueOf(*written) : std::nullopt;
    if (!figure) {
      refuse(where + ": " + Quoted(Trimmed(field)) + " is not a number");
      continue;
    }
    const Extended result = *figure * format.multiplier / format.divisor;
    if (!std::isfinite(result)) {
      refuse(where + ": " + Quoted(Trimmed(field)) + " is out of range");
      continue;
    }
    if (history.results.size() == kMostTrades) {
      throw HistoryError("the history holds more than " + std::to_string(kMostTrades) + " trades");
    }
    history.results.push_back(result);
    history.sum.Add(written->digits, written->negative);
  }
  if (in.bad()) throw HistoryError("the history could not be read");
  return history;
}

}  // namespace tovek::history
