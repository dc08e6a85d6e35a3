// SPDX-License-Identifier: MIT
#include "history/trade_history.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

#include "history/csv_record.h"
#include "history/total_line.h"
#include "history/utf16_buffer.h"

namespace tovek::history {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr TradeUnit kManYen{"万円", 0};

// A control character shown as \xNN, so that a NUL does not end the
// message and no byte of the file acts on the terminal.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(byte));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// The most bytes of a field a message quotes: a line may hold a MiB.
constexpr std::size_t kMostQuotedBytes = 80;

std::string Quoted(std::string_view text) {
  if (text.size() <= kMostQuotedBytes) return "'" + Escaped(text) + "'";
  std::size_t cut = kMostQuotedBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // within a character
  return "'" + Escaped(text.substr(0, cut)) + "…'";
}

std::string LineWord(std::uint64_t number) { return "line " + std::to_string(number); }

// A byte of a header that no text holds: the file is not a table.
bool HoldsControl(std::string_view text) {
  return std::ranges::any_of(text, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F;
  });
}

std::optional<std::size_t> ColumnNumber(std::string_view text) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < 1) return std::nullopt;
  return number - 1;
}

// A field as RFC 4180 quotes it, "…" with "" for a quote, unquoted; a
// field that is not quoted as it is.
std::string Unquoted(std::string_view text) {
  text = Trimmed(text);
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::string(text);
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    out += text[i];
    if (text[i] == '"' && text[i + 1] == '"') ++i;
  }
  return out;
}

// A figure written with more digits or a larger exponent than are read is
// still a figure, refused as one, and never taken for a header.
bool IsFigure(std::string_view text) {
  const std::variant<TradeFigure, FigureFault> read = ReadTradeFigure(text);
  return std::holds_alternative<TradeFigure>(read) || std::get<FigureFault>(read) != "is not a number";
}

// The index of the header's field named `name`, if one is; two of that
// name is an error that names both. A field that is a figure names no
// column: `--column 3` over a first row "1,2,3" is that row's third trade.
std::optional<std::size_t> NamedColumn(const std::vector<std::string>& header, std::string_view name,
                                       std::uint64_t line) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (Trimmed(header[i]) != name || IsFigure(header[i])) continue;
    if (found) {
      throw HistoryError(LineWord(line) + ": columns " + std::to_string(*found + 1) + " and " + std::to_string(i + 1) +
                         " are both named " + Quoted(name));
    }
    found = i;
  }
  return found;
}

class HistoryReader {
 public:
  HistoryReader(std::istream& in, const HistoryFormat& format)
      : in_(in.rdbuf()), format_(format), decoder_(format.encoding) {}

  TradeHistory Read();

 private:
  // A UTF-16 byte-order mark turns the input into its UTF-8.
  void ReadUtf16IfMarked();
  bool ReadLine();
  bool ReadBytes();
  bool NextRecord();
  // Before the first trade: whether the record begins the list or the
  // table, or is passed over above the header.
  void FindStart();
  void StartList();
  void StartTable(std::unique_ptr<CsvRecordSplitter> splitter, std::size_t column, bool header);
  void ReadRow();
  void TakeFigure(const std::string& field, const std::string& where);
  void Refuse(const std::string& why, std::string_view text);
  // A row whose figure reads but that is a total line; false for a trade.
  bool RefusedAsTotal(const std::string& field);
  void SetUnit(const TradeUnit& unit);

  std::streambuf* in_;
  std::unique_ptr<Utf16Buffer> utf16_;
  const HistoryFormat& format_;
  LineDecoder decoder_;
  TradeHistory history_;
  std::string raw_, line_, record_;
  std::uint64_t number_ = 0;         // the line read last
  std::uint64_t record_line_ = 0;    // the first line of the record
  bool started_ = false;
  bool list_ = false;
  std::unique_ptr<CsvRecordSplitter> splitter_;
  std::size_t column_ = 0;
  std::string column_name_;
  std::string column_where_;  // "column 損益", as messages name it
  std::vector<std::string> header_;  // the names of the columns; none without a header
  std::vector<std::pair<std::size_t, std::string>> filters_;  // column, value
  std::uint64_t filtered_ = 0;     // rows --where passed over
  std::uint64_t passed_over_ = 0;  // lines above the header
  std::vector<std::string> fields_;
  // The unit of the figures: --unit's, or the first written in the column
  // and the line it is written on.
  std::optional<TradeUnit> unit_;
  std::uint64_t unit_line_ = 0;
};

void HistoryReader::ReadUtf16IfMarked() {
  if (format_.encoding != TextEncoding::Detect) return;
  const int first = in_->sgetc();
  if (first != 0xFF && first != 0xFE) return;
  in_->sbumpc();
  const int second = in_->sgetc();
  if (second + first != 0xFF + 0xFE) {
    // No UTF-8 or CP932 begins with either byte.
    throw HistoryError(LineWord(1) + ": " + (first == 0xFF ? "byte 0xFF" : "byte 0xFE") +
                       " at byte 1 is neither UTF-8 nor CP932");
  }
  in_->sbumpc();
  utf16_ = std::make_unique<Utf16Buffer>(*in_, first == 0xFE);
  in_ = utf16_.get();
}

bool HistoryReader::ReadLine() {
  const std::uint64_t line = number_ + 1;
  try {
    return ReadBytes();
  } catch (const Utf16Error& e) {
    throw HistoryError(LineWord(line) + ": " + e.what());
  }
}

bool HistoryReader::ReadBytes() {
  raw_.clear();
  int c = in_->sbumpc();
  if (c == std::char_traits<char>::eof()) return false;
  if (++number_ > kMostHistoryLines) {
    throw HistoryError("the history has more than " + std::to_string(kMostHistoryLines) + " lines");
  }
  while (c != std::char_traits<char>::eof() && c != '\n') {
    if (raw_.size() == kMostHistoryLineBytes) throw HistoryError(LineWord(number_) + " is longer than 1 MiB");
    raw_ += static_cast<char>(c);
    c = in_->sbumpc();
  }
  if (!raw_.empty() && raw_.back() == '\r') raw_.pop_back();
  // The end-of-file mark of old DOS exports, on a line of its own.
  if (raw_ == "\x1A") raw_.clear();
  std::string_view bytes = raw_;
  if (number_ == 1 && bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  if (const std::optional<std::string> wrong = decoder_.Decode(bytes, line_)) {
    throw HistoryError(LineWord(number_) + ": " + *wrong);
  }
  return true;
}

// A record: a line, or the lines a quoted field spans.
bool HistoryReader::NextRecord() {
  do {
    if (!ReadLine()) return false;
  } while (Trimmed(line_).empty());
  record_ = line_;
  record_line_ = number_;
  const char delimiter = splitter_ ? splitter_->delimiter() : (record_.find('\t') != std::string::npos ? '\t' : ',');
  while (!list_ && CheckQuotes(record_, delimiter).open) {
    if (!ReadLine()) {
      throw HistoryError(LineWord(record_line_) + ": a quoted field is not closed by the end of the file");
    }
    if (record_.size() + 1 + line_.size() > kMostHistoryLineBytes) {
      throw HistoryError(LineWord(record_line_) + ": a quoted field runs on past 1 MiB");
    }
    record_ += '\n';
    record_ += line_;
  }
  return true;
}

void HistoryReader::FindStart() {
  if (HoldsControl(record_)) {
    std::size_t at = 0;
    while (!HoldsControl(std::string_view(record_).substr(at, 1))) ++at;
    throw HistoryError(LineWord(record_line_) + ": the byte " + Escaped(record_.substr(at, 1)) +
                       " is no text: the file is not a list or a table of trades");
  }
  const bool whole_figure = IsFigure(Unquoted(record_));
  const char delimiter = record_.find('\t') != std::string::npos ? '\t' : ',';
  auto splitter = std::make_unique<CsvRecordSplitter>(delimiter);
  const std::optional<std::string> wrong = splitter->Split(record_, fields_);
  const std::optional<std::string>& name = format_.column;
  const bool first = passed_over_ == 0;
  const auto list_has_none = [&] { return HistoryError("a list of one number a line has no column " + Quoted(*name)); };
  if (whole_figure && (!name || *name == "1")) return StartList();
  if (!name) {
    if (wrong) throw HistoryError(LineWord(record_line_) + ", " + *wrong);
    if (fields_.size() != 1) {
      std::string names;
      for (const std::string& field : fields_) names += (names.empty() ? "" : ", ") + std::string(Trimmed(field));
      throw HistoryError("the table has " + std::to_string(fields_.size()) + " columns (" + Escaped(names) +
                         "): choose one with --column");
    }
    return StartTable(std::move(splitter), 0, true);
  }
  if (!wrong) {
    if (const std::optional<std::size_t> named = NamedColumn(fields_, *name, record_line_)) {
      return StartTable(std::move(splitter), *named, true);
    }
    if (const std::optional<std::size_t> number = ColumnNumber(*name); number && *number < fields_.size()) {
      return StartTable(std::move(splitter), *number, !IsFigure(fields_[*number]));
    }
  }
  if (whole_figure && first) throw list_has_none();
  ++passed_over_;  // account details above the header
}

void HistoryReader::StartList() {
  if (!format_.where.empty()) throw HistoryError("--where needs a table, and a list has no columns");
  started_ = true;
  list_ = true;
  ReadRow();
}

void HistoryReader::StartTable(std::unique_ptr<CsvRecordSplitter> splitter, std::size_t column, bool header) {
  started_ = true;
  splitter_ = std::move(splitter);
  column_ = column;
  column_name_ = header ? std::string(Trimmed(fields_[column])) : std::to_string(column + 1);
  column_where_ = "column " + Escaped(column_name_);
  if (header) header_ = fields_;
  for (const RowFilter& filter : format_.where) {
    std::optional<std::size_t> by = header ? NamedColumn(fields_, filter.column, record_line_) : std::nullopt;
    if (!by) by = ColumnNumber(filter.column);
    if (!by || (header && *by >= fields_.size())) {
      throw HistoryError("the table has no column " + Quoted(filter.column) + " (--where)");
    }
    filters_.emplace_back(*by, filter.value);
  }
  if (!header) ReadRow();
}

void HistoryReader::Refuse(const std::string& why, std::string_view text) {
  if (!format_.skip_bad) throw HistoryError(LineWord(record_line_) + ", " + why);
  SkippedLines& skipped = history_.skipped;
  ++skipped.count;
  if (HoldsDigits(text)) {
    if (skipped.with_digits++ == 0) skipped.first_with_digits = record_line_;
  }
}

void HistoryReader::ReadRow() {
  if (list_) return TakeFigure(Unquoted(record_), "the figure");
  const std::string& where = column_where_;
  if (const std::optional<std::string> wrong = splitter_->Split(record_, fields_)) return Refuse(*wrong, record_);
  for (const auto& [column, value] : filters_) {
    if (column >= fields_.size()) {
      return Refuse("there is no column " + std::to_string(column + 1) + " for --where: the line has " +
                        std::to_string(fields_.size()) + " fields",
                    record_);
    }
    if (Trimmed(fields_[column]) != value) {
      ++filtered_;
      return;
    }
  }
  if (column_ >= fields_.size()) {
    return Refuse("there is no " + where + ": the line has " + std::to_string(fields_.size()) + " fields", record_);
  }
  if (RefusedAsTotal(fields_[column_])) return;
  TakeFigure(fields_[column_], where);
}

bool HistoryReader::RefusedAsTotal(const std::string& field) {
  const std::optional<std::size_t> label = TotalWordField(fields_, column_);
  if (!label || !std::holds_alternative<TradeFigure>(ReadTradeFigure(field))) return false;
  if (!format_.skip_bad) {
    const bool named = *label < header_.size() && !Trimmed(header_[*label]).empty();
    const std::string label_column =
        "column " + (named ? Escaped(Trimmed(header_[*label])) : std::to_string(*label + 1));
    throw HistoryError(LineWord(record_line_) + ", " + column_where_ + ": " + Quoted(Trimmed(field)) +
                       " is on a total line (" + label_column + " is " + Quoted(Trimmed(fields_[*label])) +
                       "), not a trade");
  }
  SkippedLines& skipped = history_.skipped;
  ++skipped.count;
  if (skipped.totals++ == 0) skipped.first_total = record_line_;
  return true;
}

void HistoryReader::TakeFigure(const std::string& field, const std::string& where) {
  const auto read = ReadTradeFigure(field);
  if (const auto* fault = std::get_if<FigureFault>(&read)) {
    return Refuse(where + ": " + Quoted(Trimmed(field)) + " " + std::string(*fault), field);
  }
  const TradeFigure& figure = std::get<TradeFigure>(read);
  const auto at = [&] { return LineWord(record_line_) + ", " + where + ": " + Quoted(Trimmed(field)); };
  if (figure.unit) {
    if (format_.unitless) throw HistoryError(at() + " has a unit, and multiples of the stake have none");
    if (format_.unit && format_.unit->name != figure.unit->name) {
      throw HistoryError(at() + " is in " + std::string(figure.unit->name) + ", but --unit is " +
                         std::string(format_.unit->name));
    }
    if (unit_ && unit_->name != figure.unit->name) {
      throw HistoryError(at() + " is in " + std::string(figure.unit->name) + ", but " + LineWord(unit_line_) +
                         " is in " + std::string(unit_->name));
    }
    if (!unit_) SetUnit(*figure.unit);
  }
  const int power = unit_.value_or(kManYen).power_of_man_yen;
  const std::optional<Extended> result = ManYenOf(figure.value, power);
  if (!result) return Refuse(where + ": " + Quoted(Trimmed(field)) + " is out of range", field);
  if (history_.results.size() == kMostTrades) {
    throw HistoryError("the history holds more than " + std::to_string(kMostTrades) + " trades");
  }
  history_.results.push_back(*result);
  history_.decimals.push_back(figure.value);
  history_.sum.Add(figure.value);
}

// The first unit written in the column: the bare figures above it were
// read in 万円 and are in it too.
void HistoryReader::SetUnit(const TradeUnit& unit) {
  unit_ = unit;
  unit_line_ = record_line_;
  for (std::size_t i = 0; i < history_.results.size(); ++i) {
    const std::optional<Extended> result = ManYenOf(history_.decimals[i], unit.power_of_man_yen);
    if (!result) {
      throw HistoryError(LineWord(record_line_) + ": in " + std::string(unit.name) + ", the unit written here, " +
                         std::to_string(history_.decimals[i].significand) + "e" +
                         std::to_string(history_.decimals[i].exponent) + " of a line above is out of range");
    }
    history_.results[i] = *result;
  }
}

TradeHistory HistoryReader::Read() {
  unit_ = format_.unit;
  ReadUtf16IfMarked();
  while (NextRecord()) {
    if (started_) {
      ReadRow();
    } else {
      FindStart();
    }
  }
  if (!started_ && passed_over_ > 0) {
    throw HistoryError("the table has no column " + Quoted(format_.column.value_or("")));
  }
  if (history_.results.empty() && history_.skipped.totals > 0) {
    throw HistoryError("no line holds a trade: of the " + std::to_string(history_.skipped.count) + " lines read, " +
                       std::to_string(history_.skipped.totals) + " are total lines and the rest not numbers");
  }
  if (history_.results.empty() && history_.skipped.count > 0) {
    throw HistoryError("no line holds a figure: the " + std::to_string(history_.skipped.count) +
                       " lines read are not numbers");
  }
  if (history_.results.empty() && filtered_ > 0) {
    throw HistoryError("no row is kept by --where: the " + std::to_string(filtered_) + " rows read differ");
  }
  const int power = unit_.value_or(kManYen).power_of_man_yen;
  for (TradeDecimal& decimal : history_.decimals) {
    if (decimal.significand != 0) decimal.exponent += power;
  }
  return std::move(history_);
}

}  // namespace

bool SetHistoryUnit(std::string_view name, HistoryFormat& format) {
  format.unit = FindTradeUnit(name);
  return format.unit.has_value();
}

TradeHistory ReadTradeHistory(std::istream& in, const HistoryFormat& format) {
  HistoryReader reader(in, format);
  TradeHistory history = reader.Read();
  if (in.bad()) throw HistoryError("the history could not be read");
  return history;
}

}  // namespace tovek::history
