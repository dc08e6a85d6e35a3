// SPDX-License-Identifier: MIT
#include "questions/history_columns.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "history/csv_record.h"
#include "history/text_encoding.h"
#include "history/trade_figure.h"
#include "history/trade_history.h"

namespace tovek::questions {
namespace {

// The records near the top among which the header is looked for.
constexpr std::size_t kHeaderSearch = 32;
// What a chooser lists at most, so that no file holds more of it in
// memory than 256 columns of values 256 bytes long: a wider table's later
// columns, and a longer value, are not offered.
constexpr std::size_t kMostColumns = 256;
constexpr std::size_t kLongestValue = 256;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Fault {
  std::string why;
};

// The lines of the stream as UTF-8, each as bounded as the reader's.
class DecodedLines {
 public:
  DecodedLines(std::istream& in, history::TextEncoding encoding) : in_(*in.rdbuf()), decoder_(encoding) {}

  // The next line in `line`; false at the end. Throws Fault.
  bool Next(std::string& line) {
    raw_.clear();
    int c = in_.sbumpc();
    if (c == std::char_traits<char>::eof()) return false;
    if (++number_ > history::kMostHistoryLines) throw Fault{"the history has too many lines"};
    while (c != std::char_traits<char>::eof() && c != '\n') {
      if (raw_.size() == history::kMostHistoryLineBytes) throw Fault{Where() + " is longer than 1 MiB"};
      raw_ += static_cast<char>(c);
      c = in_.sbumpc();
    }
    if (!raw_.empty() && raw_.back() == '\r') raw_.pop_back();
    std::string_view bytes = raw_;
    if (number_ == 1 && bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    if (const std::optional<std::string> wrong = decoder_.Decode(bytes, line)) throw Fault{Where() + ": " + *wrong};
    return true;
  }

  std::string Where() const { return "line " + std::to_string(number_); }

 private:
  std::streambuf& in_;
  history::LineDecoder decoder_;
  std::string raw_;
  std::uint64_t number_ = 0;
};

// The next record that is not blank, its quoted line ends joined; nothing
// at the end.
std::optional<std::string> NextRecord(DecodedLines& lines) {
  std::string line;
  do {
    if (!lines.Next(line)) return std::nullopt;
  } while (history::Trimmed(line).empty());
  std::string record = line;
  const char delimiter = record.find('\t') != std::string::npos ? '\t' : ',';
  while (history::CheckQuotes(record, delimiter).open) {
    if (!lines.Next(line)) break;
    if (record.size() + 1 + line.size() > history::kMostHistoryLineBytes) {
      throw Fault{lines.Where() + ": a quoted field runs on past 1 MiB"};
    }
    record += '\n';
    record += line;
  }
  return record;
}

std::vector<std::string> FieldsOf(const std::string& record) {
  history::CsvRecordSplitter splitter(record.find('\t') != std::string::npos ? '\t' : ',');
  std::vector<std::string> fields;
  // A record libcsv refuses lists nothing; the reader says why when asked.
  if (splitter.Split(record, fields)) fields.clear();
  for (std::string& field : fields) field = std::string(history::Trimmed(field));
  return fields;
}

void Take(const std::vector<std::string>& fields, std::size_t most_values, std::vector<HistoryColumn>& columns) {
  for (std::size_t i = 0; i < std::min(fields.size(), columns.size()); ++i) {
    HistoryColumn& column = columns[i];
    if (fields[i].size() > kLongestValue) {
      column.more = true;
      continue;
    }
    if (fields[i].empty() || std::ranges::find(column.values, fields[i]) != column.values.end()) continue;
    if (column.values.size() < most_values) {
      column.values.push_back(fields[i]);
    } else {
      column.more = true;
    }
  }
}

std::vector<HistoryColumn> ColumnsOf(DecodedLines& lines, std::size_t most_values) {
  std::vector<std::vector<std::string>> top;
  std::size_t header = 0;
  while (top.size() < kHeaderSearch) {
    const std::optional<std::string> record = NextRecord(lines);
    if (!record) break;
    top.push_back(FieldsOf(*record));
    if (top.back().size() > top[header].size()) header = top.size() - 1;
  }
  // A list, or a table of one column, has no column to choose.
  if (top.empty() || top[header].size() < 2) return {};
  std::vector<HistoryColumn> columns;
  for (const std::string& name : top[header]) {
    if (columns.size() == kMostColumns) break;
    columns.push_back({name, {}, false});
  }
  for (std::size_t i = header + 1; i < top.size(); ++i) Take(top[i], most_values, columns);
  while (const std::optional<std::string> record = NextRecord(lines)) Take(FieldsOf(*record), most_values, columns);
  return columns;
}

}  // namespace

std::variant<std::vector<HistoryColumn>, ErrorAnswer> HistoryColumns(const HistorySource& source,
                                                                     const std::string& path,
                                                                     std::string_view encoding,
                                                                     std::size_t most_values) {
  const std::optional<history::TextEncoding> decoding =
      encoding.empty() ? history::TextEncoding::Detect : history::FindTextEncoding(encoding);
  if (!decoding) return ErrorAnswer{"--encoding takes utf-8 or cp932, got '" + std::string(encoding) + "'", {}};
  try {
    OpenedHistory opened = source.Open(path);
    if (const int* error = std::get_if<int>(&opened)) {
      return ErrorAnswer{"cannot read '" + path + "': " + std::strerror(*error), {}, true};
    }
    DecodedLines lines(*std::get<std::shared_ptr<std::istream>>(opened), *decoding);
    return ColumnsOf(lines, most_values);
  } catch (const Fault& fault) {
    return ErrorAnswer{path + ": " + fault.why, {}};
  } catch (const std::ios_base::failure&) {
    return ErrorAnswer{"cannot read '" + path + "': " + std::strerror(errno != 0 ? errno : EIO), {}, true};
  }
}

}  // namespace tovek::questions
