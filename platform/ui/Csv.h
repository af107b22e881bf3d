#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

struct CsvRecord {
    std::vector<std::string> fields;
    int line = 0;  // where the record starts, from 1; a quoted field may carry it over several lines
};

// Reads comma-separated records as RFC 4180 has them: a field in double quotes may hold commas, line breaks
// and doubled quotes ("" for one). Records end at LF or CRLF; a line break inside quotes reads as LF. Empty
// lines are skipped. The text must be UTF-8; a leading byte order mark is dropped.
// Throws engine::FormatError "<sourceName>:<line>: <what is wrong>" for an unclosed quote, text after a
// closing quote, or bytes that are not UTF-8.
std::vector<CsvRecord> ParseCsv(std::string_view text, std::string_view sourceName);

}  // namespace toolkit
