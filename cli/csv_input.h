// Reading the CSV files of other programs: a results file, a list of names.
// The text is UTF-8, with or without a byte-order mark, or else
// Windows-1252; the fields are separated by commas or semicolons, as the
// first row shows, and may be quoted (RFC 4180: a quote doubled inside).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ravelo_data {

// A file's bytes as UTF-8: a byte-order mark dropped, text that is no valid
// UTF-8 read as Windows-1252. A Failure for a file in UTF-16, which this
// does not read.
std::string text_as_utf8(std::string_view bytes, std::string_view file);

// One row with the line it starts on (from 1), its fields in UTF-8.
struct CsvRow {
    std::size_t line = 0;
    std::vector<std::string> fields;
};
// Every row of the text that has something in it: a row of empty fields or
// blanks alone is no row. The separator is the first row's: a semicolon
// when it has more semicolons than commas outside quotes, else a comma. A
// line break inside quotes belongs to the field. A Failure, naming the
// line, for a quote that is never closed.
std::vector<CsvRow> read_csv(std::string_view utf8, std::string_view file);

// A field without the blanks and tabs around it.
std::string_view trimmed(std::string_view field);

} // namespace ravelo_data
