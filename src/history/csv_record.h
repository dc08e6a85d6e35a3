// SPDX-License-Identifier: MIT
// One record of a CSV or TSV table, split into its fields by libcsv, with
// RFC 4180 quoting checked first so that a fault is said in plain words.
#pragma once

#include <csv.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovek::history {

// Where a record's quoting stands at its end: inside a quoted field (the
// next line continues it), or wrong, and why.
struct QuoteCheck {
  bool open = false;
  std::optional<std::string> fault;  // "field 2: text follows its closing quote"
};
QuoteCheck CheckQuotes(std::string_view record, char delimiter);

class CsvRecordSplitter {
 public:
  explicit CsvRecordSplitter(char delimiter);
  ~CsvRecordSplitter();
  CsvRecordSplitter(const CsvRecordSplitter&) = delete;
  CsvRecordSplitter& operator=(const CsvRecordSplitter&) = delete;

  char delimiter() const { return delimiter_; }

  // The fields of a record whose quotes are closed, quotes removed; or why
  // it is no CSV record.
  std::optional<std::string> Split(std::string_view record, std::vector<std::string>& fields);

 private:
  static void OnField(void* text, std::size_t size, void* data);
  static void OnRecord(int, void* data);

  char delimiter_;
  csv_parser parser_{};
  std::vector<std::string>* fields_ = nullptr;
  std::size_t records_ = 0;
};

}  // namespace tovek::history
