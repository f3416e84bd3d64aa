#include "cli/csv_input.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "cli/session.h"
#include "platform/cp437.h"

namespace ravelo_data {

namespace {

// Where the bytes stop being UTF-8 as the standard has it, and where they
// hold a sequence of UTF-8 beyond ASCII.
struct Utf8Scan {
    std::optional<std::size_t> first_invalid, first_multibyte;
};
Utf8Scan scan_utf8(std::string_view s) {
    Utf8Scan scan;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t at = i;
        if (!platform::cp437::decode_utf8_strictly(s, i)) {
            if (!scan.first_invalid)
                scan.first_invalid = at;
            ++i;
        } else if (i - at > 1 && !scan.first_multibyte) {
            scan.first_multibyte = at;
        }
        if (scan.first_invalid && scan.first_multibyte)
            break;
    }
    return scan;
}

// The line (from 1) that the byte at pos stands on, lines ending as
// read_csv ends them: a line feed, a carriage return and a line feed, or a
// carriage return alone.
std::size_t line_of(std::string_view s, std::size_t pos) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < pos; ++i)
        line += s[i] == '\n' || (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n'));
    return line;
}

// A byte's two hexadecimal digits.
std::string hex(char c) {
    constexpr const char* HEX = "0123456789ABCDEF";
    const auto b = static_cast<unsigned char>(c);
    return {HEX[b >> 4], HEX[b & 0xF]};
}

// Windows-1252's characters at 0x80 to 0x9F; the five it leaves undefined
// stay the control codes of those numbers. The rest is Latin-1.
constexpr char32_t WINDOWS_1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool blank(char c) { return c == ' ' || c == '\t'; }

} // namespace

std::string text_as_utf8(std::string_view bytes, std::string_view file, Encoding encoding) {
    return text_as_utf8(std::string(bytes), file, encoding);
}

std::string text_as_utf8(std::string given, std::string_view file, Encoding encoding) {
    std::string_view bytes = given;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        throw Failure(FILES_REFUSE, std::string(file) +
                                        " is in UTF-16: save it as UTF-8 (or Windows-1252) text; "
                                        "nothing was imported");
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (encoding != Encoding::windows_1252) {
        const Utf8Scan scan = scan_utf8(bytes);
        if (!scan.first_invalid) {
            given.erase(0, given.size() - bytes.size());
            return given;
        }
        const std::size_t bad = *scan.first_invalid;
        const std::string at = std::string(file) + " line " + std::to_string(line_of(bytes, bad)) +
                               " is not UTF-8 (its byte 0x" + hex(bytes[bad]) + ")";
        if (encoding == Encoding::utf8)
            throw Failure(FILES_REFUSE, at + ", and --encoding says the file is: nothing was "
                                             "imported");
        if (scan.first_multibyte) {
            const std::size_t good = line_of(bytes, *scan.first_multibyte);
            throw Failure(FILES_REFUSE,
                          at +
                              (good == line_of(bytes, bad)
                                   ? ", though it holds UTF-8 too"
                                   : ", but line " + std::to_string(good) + " holds UTF-8") +
                              ": read either way, the names of one encoding would be garbled; "
                              "save the file as UTF-8 throughout, or give --encoding "
                              "windows-1252 if that is what it is: nothing was imported");
        }
    }
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        platform::cp437::append_utf8(out,
                                     b >= 0x80 && b < 0xA0 ? WINDOWS_1252[b - 0x80] : char32_t{b});
    }
    return out;
}

std::string visible(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        shown += b < 0x20 || b == 0x7F ? "\\x" + hex(c) : std::string(1, c);
    }
    return shown;
}

std::string_view trimmed(std::string_view field) {
    while (!field.empty() && blank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && blank(field.back()))
        field.remove_suffix(1);
    return field;
}

CsvReader::CsvReader(std::string_view text, std::string_view file) : text_(text), file_(file) {
    // The separator from the first line that holds anything.
    std::size_t commas = 0, semicolons = 0;
    bool quoted = false, seen = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r') && seen)
            break;
        commas += !quoted && c == ',';
        semicolons += !quoted && c == ';';
        seen = seen || !(blank(c) || c == '\n' || c == '\r');
    }
    if (semicolons > commas)
        separator_ = ';';
}

bool CsvReader::next(CsvRow& row) {
    // The fields are written into the row's strings in turn, so that a
    // long file's rows take no new memory each.
    std::size_t fields = 0;
    row.line = line_;
    const auto field = [&]() -> std::string& {
        if (fields == row.fields.size())
            row.fields.emplace_back();
        return row.fields[fields];
    };
    field().clear();
    const auto end_field = [&] {
        ++fields;
        field().clear();
    };
    // True when the row holds something: a row of empty fields or blanks
    // alone is no row, and the next one is read in its place.
    const auto end_row = [&] {
        ++fields;
        row.fields.resize(fields);
        if (std::all_of(row.fields.begin(), row.fields.end(),
                        [](const std::string& f) { return trimmed(f).empty(); })) {
            fields = 0;
            row.line = line_;
            field().clear();
            return false;
        }
        return true;
    };
    const std::string_view text = text_;
    const char stops[] = {separator_, '\n', '\r', '"'};
    while (at_ < text.size()) {
        const char c = text[at_];
        if (c == '"' && trimmed(field()).empty()) {
            // A quoted field: up to the quote that is not doubled, line
            // breaks and separators included; what follows it up to the
            // separator still belongs to the field.
            const std::size_t opened = line_;
            std::string& f = field();
            f.clear();
            for (++at_;;) {
                const std::size_t stop = text.find_first_of("\"\n", at_);
                if (stop == std::string_view::npos)
                    throw Failure(FILES_REFUSE, file_ + " line " + std::to_string(opened) +
                                                    ": a quoted field is not closed: nothing was "
                                                    "imported");
                f.append(text.substr(at_, stop - at_));
                at_ = stop;
                if (text[at_] == '\n') {
                    ++line_;
                    f += '\n';
                    ++at_;
                } else if (at_ + 1 < text.size() && text[at_ + 1] == '"') {
                    f += '"';
                    at_ += 2;
                } else {
                    ++at_;
                    break;
                }
            }
            continue;
        }
        if (c == separator_) {
            end_field();
            ++at_;
        } else if (c == '\n' || c == '\r') {
            at_ += c == '\r' && at_ + 1 < text.size() && text[at_ + 1] == '\n' ? 2 : 1;
            ++line_;
            if (end_row())
                return true;
        } else {
            // Up to the next byte that means anything here; a quote inside a
            // field is the field's own.
            std::size_t stop = text.find_first_of(std::string_view(stops, 4), at_ + 1);
            if (stop == std::string_view::npos)
                stop = text.size();
            field().append(text.substr(at_, stop - at_));
            at_ = stop;
        }
    }
    // The last row, without a line break after it.
    if (fields > 0 || !field().empty())
        return end_row();
    return false;
}

std::vector<CsvRow> read_csv(std::string_view text, std::string_view file) {
    std::vector<CsvRow> rows;
    CsvReader reader(text, file);
    for (CsvRow row; reader.next(row);)
        rows.push_back(row);
    return rows;
}
} // namespace ravelo_data
