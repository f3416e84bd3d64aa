// Fuzz target: the CSV reader of ravelo-data, a file's bytes made UTF-8 and
// read as rows. The input is
//   the whole input  the file
// The bytes are refused only as UTF-16 or as two encodings (bytes that are
// not UTF-8 beside UTF-8 beyond ASCII); else they come out as UTF-8: as
// they were, a byte-order mark dropped, when they are UTF-8, and each byte
// as its Windows-1252 character when they are not. The rows are refused
// only for a quote, and come in the order of their lines, none of blanks
// alone. A text without quotes reads as its lines split at the separator,
// a comma or a semicolon, and at a comma when it has no semicolon.
// Whatever was read, written again with every field quoted, reads as the
// same fields, each row on the line its fields' line feeds put it.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/csv_input.h"
#include "cli/session.h"
#include "tests/fuzz/fuzz.h"

namespace {

using namespace fuzz;
using ravelo_data::CsvRow;
using ravelo_data::Failure;

// Windows-1252 from 0x80 to 0x9F; the five it leaves undefined are the
// control codes of their own numbers, as in Latin-1.
constexpr char32_t CP1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at i, as the Unicode
// standard's table of byte sequences has it (no overlong form, no
// surrogate, nothing beyond U+10FFFF); 0 where none starts.
std::size_t sequence_at(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
    };
    const unsigned lead = b(0);
    const auto tail = [&](std::size_t k) { return b(k) >= 0x80 && b(k) <= 0xBF; };
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return tail(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return b(1) >= low && b(1) <= high && tail(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return b(1) >= low && b(1) <= high && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

bool well_formed(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequence_at(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

// Bytes that are not UTF-8 beside a sequence of UTF-8 beyond ASCII, read
// on past each bad byte: a file of two encodings, which is refused.
bool two_encodings(std::string_view s) {
    bool bad = false, multibyte = false;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequence_at(s, i);
        bad = bad || n == 0;
        multibyte = multibyte || n > 1;
        i += n == 0 ? 1 : n;
    }
    return bad && multibyte;
}

std::string as_utf8(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (well_formed(bytes))
        return std::string(bytes);
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        append(out, b >= 0x80 && b < 0xA0 ? CP1252[b - 0x80] : char32_t{b});
    }
    return out;
}

bool blank(std::string_view field) {
    return field.find_first_not_of(" \t") == std::string_view::npos;
}

// The rows of a text without quotes, its fields split at the separator.
std::vector<CsvRow> rows_without_quotes(std::string_view text, char separator) {
    std::vector<CsvRow> rows;
    std::size_t line = 1;
    for (std::size_t at = 0; at < text.size(); ++line) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        CsvRow row{line, {}};
        for (std::size_t from = at;;) {
            const std::size_t cut = std::min(text.find(separator, from), end);
            row.fields.emplace_back(text.substr(from, cut - from));
            if (cut == end)
                break;
            from = cut + 1;
        }
        if (!std::all_of(row.fields.begin(), row.fields.end(), blank))
            rows.push_back(std::move(row));
        at = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    }
    return rows;
}

bool same(const std::vector<CsvRow>& a, const std::vector<CsvRow>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CsvRow& x, const CsvRow& y) {
        return x.line == y.line && x.fields == y.fields;
    });
}

std::string in_quotes(std::string_view field) {
    std::string q = "\"";
    for (const char c : field)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    std::optional<std::string> text;
    try {
        text = ravelo_data::text_as_utf8(bytes, "fuzz.csv");
    } catch (const Failure&) {
    }
    const std::string_view unmarked = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    FUZZ_CHECK(text.has_value() == !(utf16 || two_encodings(unmarked)));
    if (!text)
        return 0;
    FUZZ_CHECK_EQ(*text, as_utf8(bytes));

    std::optional<std::vector<CsvRow>> rows;
    try {
        rows = ravelo_data::read_csv(*text, "fuzz.csv");
    } catch (const Failure&) {
    }
    const bool quotes = text->find('"') != std::string::npos;
    FUZZ_CHECK(rows || quotes);
    if (!rows)
        return 0;

    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text->size(); ++i)
        breaks += (*text)[i] == '\n' || ((*text)[i] == '\r' && text->substr(i + 1, 1) != "\n");
    std::size_t last = 0;
    for (const CsvRow& row : *rows) {
        FUZZ_CHECK(row.line > last && row.line <= breaks + 1);
        last = row.line;
        FUZZ_CHECK(!std::all_of(row.fields.begin(), row.fields.end(), blank));
        for (const std::string& field : row.fields)
            FUZZ_CHECK(well_formed(field));
    }
    if (!quotes) {
        // Which separator its first lines make it is the reader's to say;
        // a text without semicolons can only be split at its commas.
        const bool semicolons = text->find(';') != std::string::npos;
        FUZZ_CHECK(same(*rows, rows_without_quotes(*text, ',')) ||
                   (semicolons && same(*rows, rows_without_quotes(*text, ';'))));
    }

    std::string again;
    std::vector<CsvRow> expected;
    std::size_t line = 1;
    for (const CsvRow& row : *rows) {
        expected.push_back({line, row.fields});
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            again += (i == 0 ? "" : ",") + in_quotes(row.fields[i]);
            line += static_cast<std::size_t>(
                std::count(row.fields[i].begin(), row.fields[i].end(), '\n'));
        }
        again += '\n';
        ++line;
    }
    FUZZ_CHECK(same(ravelo_data::read_csv(again, "again.csv"), expected));
    return 0;
}
