// Reading the CSV files of other programs: a results file, a list of names.
// The text is UTF-8, with or without a byte-order mark, or else
// Windows-1252, never both; the fields are separated by commas or
// semicolons, as the first row shows, and may be quoted (RFC 4180: a quote
// doubled inside).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ravelo_data {

// How a file's bytes are read: as the bytes show (guess), or as the user
// says.
enum class Encoding { guess, utf8, windows_1252 };

// A file's bytes as UTF-8, a byte-order mark dropped; bytes given as a
// string that are UTF-8 already become the text in their own memory. Guessed, valid UTF-8
// is UTF-8, and bytes that are no UTF-8 without a single valid sequence
// beyond ASCII are Windows-1252. A Failure (status 1), naming the first
// line that is not UTF-8, for a guessed file that holds both, since read
// either way it would garble the other's names, and for a file said to be
// UTF-8 that is not; another for a file in UTF-16, which this does not
// read.
std::string text_as_utf8(std::string bytes, std::string_view file,
                         Encoding encoding = Encoding::guess);
std::string text_as_utf8(std::string_view bytes, std::string_view file,
                         Encoding encoding = Encoding::guess);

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

// The same rows one at a time, for a long file: nothing of a row is kept
// once the next is read.
class CsvReader {
  public:
    CsvReader(std::string_view utf8, std::string_view file);
    // The next row into `row`, whose fields' memory it reuses; false at the
    // end of the text.
    bool next(CsvRow& row);
    // Where the next row starts, and a move back to such a place, for rows
    // read again without the whole text read again: a row read after a
    // move tells no line of its own.
    std::size_t offset() const { return at_; }
    void seek(std::size_t offset) { at_ = offset; }

  private:
    std::string_view text_;
    std::string file_;
    char separator_ = ',';
    std::size_t at_ = 0, line_ = 1;
};

// A field without the blanks and tabs around it.
std::string_view trimmed(std::string_view field);

// A field as a message shows it: a control character (a zero byte, which
// would end the message; a line break, an escape) as \xHH.
std::string visible(std::string_view field);

} // namespace ravelo_data
