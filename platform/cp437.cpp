/*
 * Converts whole strings between UTF-8 and CP437 one character at a time, going through Unicode
 * code points. from_utf8() uses the lenient decoder, while decode_utf8_strictly() stands apart and
 * lets its caller see malformed input.
 */
#include "platform/cp437.h"

namespace platform::cp437 {

std::string from_utf8(std::string_view utf8) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // A malformed byte decodes to U+FFFD, which has no CP437 byte, so it is dropped too.
        if (auto byte = from_unicode(decode_utf8(utf8, pos)))
            out.push_back(static_cast<char>(*byte));
    }
    return out;
}

// The caller must keep pos below text.size(), as the lead byte is read unchecked.
std::optional<char32_t> decode_utf8_strictly(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t extra = lead < 0x80             ? 0
                              : (lead & 0xE0) == 0xC0 ? 1
                              : (lead & 0xF0) == 0xE0 ? 2
                              : (lead & 0xF8) == 0xF0 ? 3
                                                      : 4;
    if (extra == 4 || pos + extra >= text.size())
        return std::nullopt;
    constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // Keeps the lead's payload bits: for C3 A4, 0xC3 & 0x1F is 3, and the next byte makes it 0xE4.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    // A value below the least for its length is overlong: C0 80 gives 0, under 0x80.
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    pos += extra + 1;
    return cp;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string to_utf8(std::string_view text) {
    std::string out;
    for (char c : text)
        append_utf8(out, to_unicode(static_cast<std::uint8_t>(c)));
    return out;
}

} // namespace platform::cp437
