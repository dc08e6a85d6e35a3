// SPDX-License-Identifier: MIT
#include "history/csv_record.h"

#include "history/history_error.h"

namespace tovek::history {

// A record is read twice: a scan of its quoting that can name the faulty field, then libcsv in
// strict mode, which calls back as fields and records end. Split runs the scan first, so a fault
// or an open quote is returned before libcsv gets the bytes. The callbacks find the splitter
// through their data pointer and append to the vector Split was given, so one splitter handles one
// Split at a time.
QuoteCheck CheckQuotes(std::string_view record, char delimiter) {
  if (record.find('"') == std::string_view::npos) return {};
  // In a TSV the tab must end a field: skipped as a blank, it would swallow the empty field
  // between two tabs.
  const auto blank = [delimiter](char c) { return c == ' ' || (c == '\t' && delimiter != '\t'); };
  const std::size_t n = record.size();
  std::size_t i = 0;
  for (std::size_t field = 1;; ++field) {
    while (i < n && blank(record[i])) ++i;
    const auto where = [field] { return "field " + std::to_string(field); };
    if (i < n && record[i] == '"') {
      for (++i;; ++i) {
        if (i >= n) return {true, std::nullopt};
        if (record[i] != '"') continue;
        // A doubled quote is data, so the field goes on: "a""b" closes at its last quote, not at
        // the second.
        if (i + 1 < n && record[i + 1] == '"') {
          ++i;
          continue;
        }
        ++i;
        break;
      }
      while (i < n && blank(record[i])) ++i;
      if (i < n && record[i] != delimiter) return {false, where() + ": text follows its closing quote"};
    } else {
      for (; i < n && record[i] != delimiter; ++i) {
        if (record[i] == '"') {
          return {false, where() + " holds a quote but is not quoted (RFC 4180: quote the field and double the quote)"};
        }
      }
    }
    if (i >= n) return {};
    ++i;  // the delimiter
  }
}

CsvRecordSplitter::CsvRecordSplitter(char delimiter) : delimiter_(delimiter) {
  if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) throw HistoryError("out of memory");
  csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
}

CsvRecordSplitter::~CsvRecordSplitter() { csv_free(&parser_); }

void CsvRecordSplitter::OnField(void* text, std::size_t size, void* data) {
  auto& self = *static_cast<CsvRecordSplitter*>(data);
  // The text lies in the parser's buffer, which later fields reuse, so it is copied here.
  self.fields_->emplace_back(static_cast<const char*>(text), size);
}

void CsvRecordSplitter::OnRecord(int, void* data) { ++static_cast<CsvRecordSplitter*>(data)->records_; }

std::optional<std::string> CsvRecordSplitter::Split(std::string_view record, std::vector<std::string>& fields) {
  fields.clear();
  const QuoteCheck quotes = CheckQuotes(record, delimiter_);
  if (quotes.fault) return quotes.fault;
  if (quotes.open) return std::string("a quoted field is not closed");
  fields_ = &fields;
  records_ = 0;
  const std::size_t read = csv_parse(&parser_, record.data(), record.size(), OnField, OnRecord, this);
  const bool parsed = read == record.size();
  // csv_fini ends the record and makes the parser ready for the next one.
  const bool ended = csv_fini(&parser_, OnField, OnRecord, this) == 0;
  if (!parsed || !ended) return "is not CSV (libcsv: " + std::string(csv_strerror(csv_error(&parser_))) + ")";
  // A line end outside quotes would end the record early: CheckQuotes
  // lets none through, and this keeps it so.
  if (records_ > 1) return std::string("holds more than one record");
  // libcsv reports no field for an empty record; it counts as one empty field.
  if (fields.empty()) fields.emplace_back();
  return std::nullopt;
}

}  // namespace tovek::history
