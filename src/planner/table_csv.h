// SPDX-License-Identifier: MIT
// A table as tovek-calc writes it, tab-separated lines, turned into
// comma-separated values for a spreadsheet: the same fields, the same
// figures.
#pragma once

#include <string>
#include <string_view>

namespace tovek::planner {

// Each line of `tsv` as a CSV record (RFC 4180): fields quoted where they
// hold a comma, a quote or a line break, CRLF after each record.
std::string TableCsv(std::string_view tsv);

}  // namespace tovek::planner
