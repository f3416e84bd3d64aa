// Writes the help text that the help viewer shows, from its source kept in
// UTF-8 with line feeds: code page 437, every line ended by a carriage
// return and a line feed, as the viewer reads it.
//
//   helpgen SOURCE OUT
//
// A line holding only a form feed ends a page: the page is filled with
// empty lines to the viewer's 32 rows, so that the next one starts on a
// page of its own. A line longer than the 70 characters a row has room for,
// a page longer than 32 lines, a character with no CP437 byte and a control
// character are refused with the line's number, and nothing is written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace {

constexpr std::size_t ROW_WIDTH = 70;
constexpr int PAGE_ROWS = 32;

struct Refusal {
    int line;
    std::string reason;
};

// One source line as CP437 bytes.
std::string convert_line(std::string_view utf8, int number) {
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = platform::cp437::decode_utf8(utf8, pos);
        if (cp == 0xFFFD)
            throw Refusal{number, "not UTF-8, or a character with no code page 437 byte"};
        if (cp < 0x20 || cp == 0x7F)
            throw Refusal{number, "a control character"};
        const auto byte = platform::cp437::from_unicode(cp);
        if (!byte)
            throw Refusal{number, "a character with no code page 437 byte"};
        out += static_cast<char>(*byte);
    }
    if (out.size() > ROW_WIDTH)
        throw Refusal{number, std::to_string(out.size()) + " characters, more than " +
                                  std::to_string(ROW_WIDTH)};
    return out;
}

std::string convert(const std::string& source) {
    std::string out;
    int rows = 0;
    int number = 0;
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line == "\f") {
            for (; rows < PAGE_ROWS; ++rows)
                out += "\r\n";
            rows = 0;
            continue;
        }
        if (++rows > PAGE_ROWS)
            throw Refusal{number, "page longer than " + std::to_string(PAGE_ROWS) + " lines"};
        out += convert_line(line, number) + "\r\n";
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: helpgen SOURCE OUT\n";
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "helpgen: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream source;
    source << in.rdbuf();
    std::string text;
    try {
        text = convert(source.str());
    } catch (const Refusal& r) {
        std::cerr << argv[1] << ":" << r.line << ": " << r.reason << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "helpgen: cannot write " << argv[2] << "\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
