// SPDX-License-Identifier: MIT
#include "planner/table_csv.h"

namespace tovek::planner {
namespace {

void AppendField(std::string& csv, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    csv += field;
    return;
  }
  csv += '"';
  for (const char c : field) {
    // A quote within a quoted field is doubled: a"b is written as "a""b".
    if (c == '"') csv += '"';
    csv += c;
  }
  csv += '"';
}

}  // namespace

std::string TableCsv(std::string_view tsv) {
  std::string csv;
  // A table's last line ends in a line break: it makes no empty record.
  if (!tsv.empty() && tsv.back() == '\n') tsv.remove_suffix(1);
  // Without this return, an empty table or a lone line break would give one empty record.
  if (tsv.empty()) return csv;
  for (std::size_t start = 0;;) {
    const std::size_t end = tsv.find('\n', start);
    const std::string_view line = tsv.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    for (std::size_t field_start = 0;;) {
      const std::size_t tab = line.find('\t', field_start);
      // Empty fields are appended too, so columns keep their places: a, tab, tab, b gives a,,b.
      AppendField(csv, line.substr(field_start, tab == std::string_view::npos ? std::string_view::npos : tab - field_start));
      if (tab == std::string_view::npos) break;
      csv += ',';
      field_start = tab + 1;
    }
    csv += "\r\n";
    // Tested after the CRLF is added, so the last record ends in one as well.
    if (end == std::string_view::npos) return csv;
    start = end + 1;
  }
}

}  // namespace tovek::planner
